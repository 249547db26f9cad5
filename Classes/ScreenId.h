// SPDX-License-Identifier: MIT
#pragma once

// The integer ids by which scenes name their navigation targets (a scene's navigateId). The
// splash and the ironing screen have none.
struct ScreenId {
    enum : int {
        HelloWorld = 1,     // home
        LevelScreen = 2,    // mode selection
        ClothView = 3,      // sorting, machine path
        MachineView = 4,    // washing machine
        HandWashView = 5,   // hand wash: soaking
        HandWashView2 = 6,  // hand wash: scrubbing
        RopeView = 7,       // clothesline
    };
    static constexpr int kFirst = HelloWorld;
    static constexpr int kLast = RopeView;

    // Whether `id` lies in first..last, the ids one scene's fun_Naviagte accepts.
    static constexpr bool accepts(int id, int first, int last) { return id >= first && id <= last; }
};
