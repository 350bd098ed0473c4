// Shared by the window suites: SDL's event queue without a display, events made by hand, and a form
// that writes down the key-downs it gets.
#pragma once

#include "FMX.Forms.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace ZarvelTest {

// SDL's events subsystem, which needs no display, for the suite; the queue is empty around each test.
class TSDLEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
        SDL_EventState(SDL_TEXTEDITING, SDL_ENABLE);
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
};

inline SDL_Event KeyDownEvent(uint32_t Window, SDL_Keycode Key, SDL_Scancode Scan, uint16_t Modifiers = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = Window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = Key;
    e.key.keysym.scancode = Scan;
    e.key.keysym.mod = Modifiers;
    return e;
}

inline SDL_Event TextEvent(uint32_t Window, const char* Text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = Window;
    std::strncpy(e.text.text, Text, sizeof e.text.text - 1);
    return e;
}

inline void Push(SDL_Event Event) {
    ASSERT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
}

struct TKeyDown {
    uint16_t Key;
    char16_t KeyChar;
    FMX::TShiftState Shift;
    bool operator==(const TKeyDown&) const = default;
};

inline void PrintTo(const TKeyDown& K, std::ostream* Out) {
    *Out << "{key " << K.Key << ", char U+" << std::hex << unsigned(K.KeyChar) << ", shift 0x"
         << K.Shift.ToBits() << std::dec << "}";
}

// A form that writes down its key-downs.
class TKeyForm : public FMX::TCommonCustomForm {
public:
    std::vector<TKeyDown> Keys;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override {
        Keys.push_back({Key, KeyChar, Shift});
    }
};

} // namespace ZarvelTest
