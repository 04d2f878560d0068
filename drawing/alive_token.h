// The mark a component leaves for the calls running on it, so that they can tell after pumping
// messages or firing an event whether a handler destroyed it meanwhile.
#pragma once

#include <atomic>
#include <memory>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// Shared by a component and the calls running on it: false once it is destroyed.
using AliveFlag = std::shared_ptr<std::atomic<bool>>;

// Held by one component; a copy gets a flag of its own.
class AliveToken {
public:
    AliveToken() = default;
    AliveToken(const AliveToken&) {}
    AliveToken& operator=(const AliveToken&) { return *this; }
    ~AliveToken() { m_Flag->store(false); }
    AliveFlag Share() const { return m_Flag; }

private:
    AliveFlag m_Flag = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
