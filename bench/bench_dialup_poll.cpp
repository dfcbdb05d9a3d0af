// SPDX-License-Identifier: GPL-3.0-or-later
// What one IsConnected poll costs with each dial-up backend; the watcher polls every 100 ms.
// Every backend keeps its state in memory, so a poll should cost what the plain member read of the
// offline fallback costs (the reference), a few nanoseconds. That no D-Bus call happens per poll
// is checked by the NetworkManager test against the mock's call log.
//
// Prints nanoseconds per poll and the ratio to the reference; asserts nothing.

#include "dialup/file_dialup.h"
#include "dialup/networkmanager_dialup.h"
#include "dialup/ppp_dialup.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double nanosPerPoll(const RASControl& control, int polls)
{
    // Through a pointer the compiler cannot see through, as the watcher calls it.
    const RASControl* volatile through = &control;
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        int connected = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < polls; ++i)
            connected += through->IsConnected() ? 1 : 0;
        best = std::min(best, double(timer.nsecsElapsed()) / polls);
        if (connected < 0) // keeps the loop from being optimised away
            std::puts("");
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int polls = argc > 1 ? std::atoi(argv[1]) : 10'000'000;

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("dialup.txt")));
    if (file.open(QIODevice::WriteOnly))
        file.write("entry=T-Online\nconnected=1\nactive=0\ndevice=ppp0\n");
    file.close();

    OfflineRASControl offline;
    FileRASControl fromFile(file.fileName());
    PppRASControl ppp; // the machine's own /sys and /etc/ppp/peers
    NetworkManagerRASControl networkManager(QDBusConnection::systemBus());

    const double reference = nanosPerPoll(offline, polls);
    const std::pair<const char*, const RASControl*> backends[] = {
        {"file", &fromFile}, {"ppp", &ppp}, {"networkmanager", &networkManager}};
    std::printf("IsConnected, offline fallback (reference): %6.2f ns\n", reference);
    for (const auto& [name, control] : backends) {
        const double cost = nanosPerPoll(*control, polls);
        std::printf("IsConnected, %-15s           %6.2f ns  ratio %.2f\n", name, cost,
                    cost / reference);
    }
    return 0;
}
