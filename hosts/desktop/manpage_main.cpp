// SPDX-License-Identifier: MIT
// lintleaf-manpage VERSION FILE: writes the manual page lintleaf(6) at build time.
#include <fstream>
#include <iostream>

#include "hosts/desktop/options.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lintleaf-manpage VERSION FILE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << desktop::manPage(argv[1]);
    out.close();
    if (!out) {
        std::cerr << "lintleaf-manpage: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
