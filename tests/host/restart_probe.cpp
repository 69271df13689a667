// A program that restarts itself once: the first instance records whether the second is already running when
// the restart hands control back (before the first ends), and the second records its own pid.
#include "host/process_restart.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const std::string directory = argv[1];
    if (!std::getenv("TW_RESTARTED")) {
        setenv("TW_RESTARTED", "1", 1);
        int second = tw::host::startNewInstance(tw::host::currentInvocation(argc, argv));
        std::ofstream(directory + "/first") << getpid() << " " << second << " " << (kill(second, 0) == 0 ? 1 : 0);
        return 0;
    }
    std::ofstream(directory + "/second.partial") << getpid();
    std::rename((directory + "/second.partial").c_str(), (directory + "/second").c_str());
    return 0;
}
