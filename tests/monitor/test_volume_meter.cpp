// SPDX-License-Identifier: GPL-3.0-or-later
// The data rate between two readings of the byte counters.

#include "monitor/volume_meter.h"

#include <QTest>

#include <limits>

class TestVolumeMeter : public QObject {
    Q_OBJECT
private slots:
    void rate_data();
    void rate();
};

namespace {
constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
}

void TestVolumeMeter::rate_data()
{
    QTest::addColumn<qint64>("received"); // by the second reading; 0 at connect
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("rate");
    QTest::newRow("a kilobyte in a second") << qint64(1000) << qint64(1000) << qint64(1000);
    QTest::newRow("a kilobyte in half a second") << qint64(1000) << qint64(500) << qint64(2000);
    QTest::newRow("one byte in 3 ms, rounded") << qint64(1) << qint64(3) << qint64(333);
    QTest::newRow("two bytes in 3 ms, rounded up") << qint64(2) << qint64(3) << qint64(667);
    // Beyond what a qint64 holds: the largest rate, not whatever an overflowing conversion gives.
    QTest::newRow("10^18 bytes in 1 ms")
        << qint64(1'000'000'000'000'000'000) << qint64(1) << kLargest;
    QTest::newRow("the counter's whole range in a second") << kLargest << qint64(1000) << kLargest;
}

void TestVolumeMeter::rate()
{
    QFETCH(qint64, received);
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, rate);
    VolumeMeter meter;
    meter.start(ByteCounters{0, 0}, 5000);
    meter.sample(ByteCounters{received, 0}, 5000 + elapsedMs);
    QCOMPARE(meter.receivedBytes(), std::optional<qint64>(received));
    QCOMPARE(meter.receivedRate(), std::optional<qint64>(rate));
    QCOMPARE(meter.sentRate(), std::optional<qint64>(0));
}

QTEST_APPLESS_MAIN(TestVolumeMeter)
#include "test_volume_meter.moc"
