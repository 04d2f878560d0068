// The stream form of the input box.
#include <type_traits>

#include "base/stream.h"
#include "controls/input_box.h"

namespace rg_Korvel_MingLingJi {
namespace {

// One overload per field kind and direction: the stream's type picks writing or reading, so a
// single field list serves both Save and Load.
void Transfer(OutStream& stream, const int32_t& value) { stream.WriteValue(value); }
void Transfer(InStream& stream, int32_t& value) { stream.ReadValue(value); }
void Transfer(OutStream& stream, const CTesObject& object) { object.Save(stream); }
// Each field's own result is dropped; success is judged once, from the stream's state after the
// last field.
void Transfer(InStream& stream, CTesObject& object) { object.Load(stream); }

}  // namespace

template <class Stream, class Self>
bool rg_KorvelShuRuKuangLei::TransferStreamForm(Stream& stream, Self& self)
{
    // The form's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.CTesWinForm::Save(stream);
    else
        self.CTesWinForm::Load(stream);
    // The comma fold transfers the fields strictly left to right, so the argument order below is
    // the byte order of the stream form; moving a field changes the format for both directions.
    auto transfer = [&stream](auto&... fields) { (Transfer(stream, fields), ...); };
    transfer(self.InsertMode, self.CustomSnippetText, self.SectionName, self.m_ResultText, self.m_Confirmed,
             self.TextMetrics, self.ButtonPanel, self.RestoreButton, self.ClearButton, self.PasteButton,
             self.ImportContentButton, self.ImportPathButton, self.OkButton, self.Prompt, self.MeasuringBoard,
             self.TextArea, self.CancelButton, self.Snippets, self.AddButton, self.DeleteButton, self.ModifyButton,
             self.m_PickSuppression);
    return stream.IsGood();
}

bool rg_KorvelShuRuKuangLei::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelShuRuKuangLei::Load(InStream& stream)
{
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_Korvel_MingLingJi
