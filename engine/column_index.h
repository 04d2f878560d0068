// The column index record rg_LieSuoYinLei: which grid column holds which known log field.
#pragma once

#include <cstdint>

#include "base/object.h"
#include "engine/log_fields.h"

namespace rg_tessur_app {

// 31 grid column numbers, one per known log field (LogFieldSlot order); 0 means the field is
// absent (column 0 is always the row number, so no field sits there).
class rg_LieSuoYinLei : public CTesObject {
    TES_CLASS(rg_LieSuoYinLei, CTesObject, "rg_tessur_app::rg_LieSuoYinLei")

    int32_t ColRowNumber = 0;
    int32_t ColDate = 0;
    int32_t ColTime = 0;
    int32_t ColSiteId = 0;
    int32_t ColServerIp = 0;
    int32_t ColMethod = 0;
    int32_t ColUrl = 0;
    int32_t ColUrlQuery = 0;
    int32_t ColPort = 0;
    int32_t ColUserName = 0;
    int32_t ColClientIp = 0;
    int32_t ColUserAgent = 0;
    int32_t ColStatus = 0;
    int32_t ColSubStatus = 0;
    int32_t ColWin32Status = 0;
    int32_t ColBytes = 0;
    int32_t ColProtocolVersion = 0;
    int32_t ColReferer = 0;
    int32_t ColCookie = 0;
    int32_t ColTimeTaken = 0;
    int32_t ColLogFileName = 0;
    int32_t ColRecordNumber = 0;
    int32_t ColServerName = 0;
    int32_t ColBytesSent = 0;
    int32_t ColBytesReceived = 0;
    int32_t ColIdent = 0;
    int32_t ColRequestLine = 0;
    int32_t ColHost = 0;
    int32_t ColOtherHeader = 0;
    int32_t ColDateTime = 0;
    int32_t ColOther = 0;

    // The column number of a slot (0 to 30); the caller keeps the slot in range.
    int32_t& Slot(int slot) { return this->*kMembers[slot]; }
    int32_t Slot(int slot) const { return this->*kMembers[slot]; }

    // Equal when all 31 numbers are equal (and the base words agree).
    bool Equals(const CTesObject& other) const override;
    // Stream form: the 31 numbers in slot order, 4 bytes little-endian each.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    static constexpr int32_t rg_LieSuoYinLei::*kMembers[LogFieldSlotCount] = {
        &rg_LieSuoYinLei::ColRowNumber,     &rg_LieSuoYinLei::ColDate,
        &rg_LieSuoYinLei::ColTime,          &rg_LieSuoYinLei::ColSiteId,
        &rg_LieSuoYinLei::ColServerIp,      &rg_LieSuoYinLei::ColMethod,
        &rg_LieSuoYinLei::ColUrl,           &rg_LieSuoYinLei::ColUrlQuery,
        &rg_LieSuoYinLei::ColPort,          &rg_LieSuoYinLei::ColUserName,
        &rg_LieSuoYinLei::ColClientIp,      &rg_LieSuoYinLei::ColUserAgent,
        &rg_LieSuoYinLei::ColStatus,        &rg_LieSuoYinLei::ColSubStatus,
        &rg_LieSuoYinLei::ColWin32Status,   &rg_LieSuoYinLei::ColBytes,
        &rg_LieSuoYinLei::ColProtocolVersion, &rg_LieSuoYinLei::ColReferer,
        &rg_LieSuoYinLei::ColCookie,        &rg_LieSuoYinLei::ColTimeTaken,
        &rg_LieSuoYinLei::ColLogFileName,   &rg_LieSuoYinLei::ColRecordNumber,
        &rg_LieSuoYinLei::ColServerName,    &rg_LieSuoYinLei::ColBytesSent,
        &rg_LieSuoYinLei::ColBytesReceived, &rg_LieSuoYinLei::ColIdent,
        &rg_LieSuoYinLei::ColRequestLine,   &rg_LieSuoYinLei::ColHost,
        &rg_LieSuoYinLei::ColOtherHeader,   &rg_LieSuoYinLei::ColDateTime,
        &rg_LieSuoYinLei::ColOther,
    };
};

}  // namespace rg_tessur_app
