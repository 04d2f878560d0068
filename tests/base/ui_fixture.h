// Shared pieces of the window-base tests: a fixture with a shown form to put controls in, and a
// receiver that writes down the events it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/application.h"
#include "base/text_array.h"
#include "base/win_form.h"
#include "platform/system/clock.h"
#include "platform/window/input.h"
#include "platform/window/message_loop.h"
#include "platform/window/window.h"

namespace uitest {

// Dispatches the messages pending now, timers and posted paints included.
inline void PumpMessages()
{
    plat::MSG message;
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
    plat::ProcessPendingMessages();
}

// Pumps messages (the timers tick meanwhile) until the condition holds; false when it still does
// not after `milliseconds`.
inline bool PumpUntil(const std::function<bool()>& condition, uint64_t milliseconds)
{
    const uint64_t end = plat::GetTickCount64() + milliseconds;
    while (plat::GetTickCount64() < end) {
        PumpMessages();
        if (condition())
            return true;
        plat::Sleep(2);
    }
    return false;
}

// A start-up object whose routine a test supplies.
class TestStartup : public CTesUserApp {
    TES_CLASS(TestStartup, CTesUserApp, "uitest::TestStartup")

    int32_t RunStartup() override { return routine ? routine() : 0; }
    static inline std::function<int32_t()> routine;
};

// Writes down every event as "name" or "name:arguments" and answers with `answers[name]`.
class Recorder : public CTesObject, public CTesEventReceiver {
public:
    ~Recorder() override { UnbindEvents(); }

    int32_t Note(const std::string& entry, const std::string& name)
    {
        log.push_back(entry);
        auto found = answers.find(name);
        return found == answers.end() ? 0 : found->second;
    }
    int32_t Answer(const std::string& name) const
    {
        auto found = answers.find(name);
        return found == answers.end() ? 0 : found->second;
    }

    // Handlers with a name for each event kind.
    template <const char* Name>
    int32_t Notify(CTesObject* source)
    {
        lastSource = source;
        return Note(Name, Name);
    }
    template <const char* Name>
    int32_t Mouse(CTesObject* source, int32_t x, int32_t y, int32_t flags)
    {
        lastSource = source;
        return Note(std::string(Name) + ":" + std::to_string(x) + "," + std::to_string(y) + "," +
                        std::to_string(flags),
                    Name);
    }
    template <const char* Name>
    int32_t Pair(CTesObject* source, int32_t a, int32_t b)
    {
        lastSource = source;
        return Note(std::string(Name) + ":" + std::to_string(a) + "," + std::to_string(b), Name);
    }
    template <const char* Name>
    int32_t One(CTesObject* source, int32_t a)
    {
        lastSource = source;
        return Note(std::string(Name) + ":" + std::to_string(a), Name);
    }

    std::vector<std::string> log;
    std::map<std::string, int32_t> answers;
    CTesObject* lastSource = nullptr;
};

class UiFixture : public testing::Test {
protected:
    void SetUp() override
    {
        plat::ResetInputStateForTesting();
        form_ = std::make_unique<CTesWinForm>();
        form_->SetText(u"测试");
        ASSERT_TRUE(form_->Create(nullptr, 40, 40, 320, 240));
        Pump();
    }
    void TearDown() override
    {
        form_.reset();
        Pump();
        plat::MSG message;
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE)) {
        }
        plat::SetFocus(nullptr);
        plat::ReleaseCapture();
    }
    static void Pump() { PumpMessages(); }

    std::unique_ptr<CTesWinForm> form_;
};

}  // namespace uitest
