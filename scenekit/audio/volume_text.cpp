// SPDX-License-Identifier: MIT
#include "scenekit/audio/volume_text.h"

#include <cmath>

namespace scenekit {

// Rounds once to whole hundredths and takes the digits from integers: 0.5 becomes 50 and gives
// "0.5", while 0.999 becomes 100 and gives "1".
std::string volumeText(float volume) {
    const long hundredths = std::lround(static_cast<double>(volume) * 100.0);
    std::string text = std::to_string(hundredths / 100);
    const long rest = hundredths % 100;
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

}  // namespace scenekit
