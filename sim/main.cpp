// `veltrox`: boots the app and drives it from the terminal or a script (see sim/Simulator.h).
#include "sim/Simulator.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    veltrox::sim::SimOptions options;
    if (!veltrox::sim::parseArguments(argc, argv, options, std::cerr)) return 2;
    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script) {
            std::cerr << "veltrox: cannot read " << options.script << "\n";
            return 2;
        }
    }
    veltrox::sim::Simulator simulator(options);
    if (!simulator.boot(std::cerr)) return 2;
    if (script.is_open()) return simulator.run(script, std::cout, true);
    return simulator.run(std::cin, std::cout, false);
}
