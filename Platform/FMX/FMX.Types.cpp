#include "FMX.Types.h"

#include <vector>

namespace FMX {

namespace {
constexpr uint8_t Scale(uint8_t Channel, uint8_t Alpha) {
    return static_cast<uint8_t>((Channel * Alpha + 127) / 255);
}
constexpr uint8_t Unscale(uint8_t Channel, uint8_t Alpha) {
    // A premultiplied channel above its alpha is malformed: clamp rather than wrap.
    return static_cast<uint8_t>(std::min(255, (Channel * 255 + Alpha / 2) / Alpha));
}
} // namespace

TAlphaColor PremultiplyAlpha(TAlphaColor C) {
    const uint8_t a = TAlphaColorRec::A(C);
    return TAlphaColorRec::Make(a, Scale(TAlphaColorRec::R(C), a), Scale(TAlphaColorRec::G(C), a),
                                Scale(TAlphaColorRec::B(C), a));
}

TAlphaColor UnpremultiplyAlpha(TAlphaColor C) {
    const uint8_t a = TAlphaColorRec::A(C);
    if (a == 0) return TAlphaColors::Null;
    return TAlphaColorRec::Make(a, Unscale(TAlphaColorRec::R(C), a), Unscale(TAlphaColorRec::G(C), a),
                                Unscale(TAlphaColorRec::B(C), a));
}

namespace {

// The clock and the timers that are on: the platform's one clock for the process.
struct TClock {
    uint64_t Now = 0;
    std::vector<TTimer*> Running;
};

TClock& Clock() {
    static TClock clock;
    return clock;
}

} // namespace

TTimer::~TTimer() {
    SetEnabled(false);
}

void TTimer::SetEnabled(bool Value) {
    auto& running = Clock().Running;
    if (Value) {
        FDue = Clock().Now + FInterval;
        if (!FEnabled) running.push_back(this);
    } else if (FEnabled)
        running.erase(std::find(running.begin(), running.end(), this));
    FEnabled = Value;
}

uint64_t TTimer::UntilNextDue() {
    uint64_t next = UINT64_MAX;
    for (const TTimer* timer : Clock().Running)
        next = std::min(next, timer->FDue > Clock().Now ? timer->FDue - Clock().Now : 0);
    return next;
}

uint64_t TTimer::Now() {
    return Clock().Now;
}

void TTimer::AdvanceClock(uint64_t Milliseconds) {
    TClock& clock = Clock();
    const uint64_t target = clock.Now + Milliseconds;
    for (;;) {
        // The timer due first; a handler may switch timers on and off, so look again each time.
        TTimer* next = nullptr;
        for (TTimer* timer : clock.Running)
            if (timer->FDue <= target && (!next || timer->FDue < next->FDue)) next = timer;
        if (!next) break;
        clock.Now = next->FDue;
        next->FDue += next->FInterval;
        if (next->OnTimer) next->OnTimer(*next);
    }
    clock.Now = target;
}

} // namespace FMX
