// SPDX-License-Identifier: GPL-3.0-or-later
// How much a settings read costs when the store opens its file for every read (so that it never
// serves a stale value), against one QSettings object kept open, which reads from memory.
// The meter reads up to four values per unit and the tariff page fifty per display.
//
// Prints nanoseconds per read for both and their ratio; asserts nothing.

#include "common/settings_store.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

template <typename F> double nanosPerCall(int calls, F&& f)
{
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            f(i);
        best = std::min(best, double(timer.nsecsElapsed()) / calls);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    const QString app = QStringLiteral("Tarifwacht 2000");
    // A store the size of a well-used one: the standard tariff and ten own tariffs.
    for (int t = 0; t <= 10; ++t) {
        const QString name =
            t == 0 ? QStringLiteral("<Standardtarif>") : QStringLiteral("Zugang %1").arg(t);
        for (const char* kind : {"1", "2"})
            for (int h = 0; h < 24; ++h) {
                const QString hh = QString::number(h).rightJustified(2, u'0');
                store.setValue(app, name + QLatin1StringView(kind), hh + QStringLiteral(":00D"),
                               QStringLiteral("60"));
                store.setValue(app, name + QLatin1StringView(kind), hh + QStringLiteral(":00P"),
                               QStringLiteral("0,06"));
            }
    }
    volatile qsizetype sink = 0;
    const double perRead = nanosPerCall(calls, [&](int i) {
        sink = sink + store
                          .value(app, QStringLiteral("Zugang 3") + QString::number(1 + i % 2),
                                 QStringLiteral("%1:00P").arg(i % 24, 2, 10, QChar(u'0')),
                                 QStringLiteral("xxx"))
                          .size();
    });
    QSettings open(store.filePath(app), QSettings::IniFormat);
    const double reference = nanosPerCall(calls, [&](int i) {
        sink = sink + open.value(QStringLiteral("Zugang 3%1/%2:00P")
                                     .arg(1 + i % 2)
                                     .arg(i % 24, 2, 10, QChar(u'0')))
                          .toString()
                          .size();
    });
    std::printf("settings read, file checked each time: %10.0f ns\n", perRead);
    std::printf("settings read, QSettings kept open:    %10.0f ns\n", reference);
    std::printf("ratio: %.1f\n", perRead / reference);
    return 0;
}
