// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings_keys.h"
#include "fake_ras_control.h"
#include "manual_clock.h"
#include "monitor/hard_limit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestHardLimit : public QObject {
    Q_OBJECT
private slots:
    void countdown_data();
    void countdown();
};

void TestHardLimit::countdown_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("heldOff");     // WeiterSurfen as stored beforehand
    QTest::addColumn<int>("reachedFrom");     // the second the limit is reached; -1: never
    QTest::addColumn<int>("keepSurfingAt");   // the second "Weiter surfen" is chosen; -1: never
    QTest::addColumn<int>("disconnectAt");    // the second the connection ends by itself
    QTest::addColumn<QString>("failure");     // the service's answer to the hang-up
    QTest::addColumn<int>("seconds");         // how long the test runs
    QTest::addColumn<int>("hangUps");         // hang-ups asked of the service
    QTest::addColumn<int>("hangUpSecond");    // the second of the first; -1: none
    QTest::addColumn<QString>("storedAfter"); // WeiterSurfen afterwards
    QTest::addColumn<int>("stops");           // countdowns stopped without a hang-up

    const QDateTime noon(QDate(2000, 5, 1), QTime(12, 0));
    const QDateTime lateEvening(QDate(2000, 5, 1), QTime(23, 59, 0));
    // The limit is reached at second 5: the countdown ends 30 s later.
    QTest::newRow("hung up 30 s after the limit")
        << noon << "" << 5 << -1 << -1 << "" << 60 << 1 << 35 << "" << 0;
    QTest::newRow("29 s after: not yet")
        << noon << "" << 5 << -1 << -1 << "" << 34 << 0 << -1 << "" << 0;
    QTest::newRow("limit not reached")
        << noon << "" << -1 << -1 << -1 << "" << 60 << 0 << -1 << "" << 0;
    QTest::newRow("Weiter surfen cancels for the day")
        << noon << "" << 5 << 20 << -1 << "" << 600 << 0 << -1 << "2000-05-01" << 1;
    QTest::newRow("Weiter surfen today, before the start")
        << noon << "2000-05-01" << 5 << -1 << -1 << "" << 60 << 0 << -1 << "2000-05-01" << 0;
    QTest::newRow("Weiter surfen yesterday holds no more")
        << noon << "2000-04-30" << 5 << -1 << -1 << "" << 60 << 1 << 35 << "2000-04-30" << 0;
    // Chosen at 23:59:20; from midnight (second 60) the countdown starts again.
    QTest::newRow("Weiter surfen ends at midnight")
        << lateEvening << "" << 5 << 20 << -1 << "" << 120 << 1 << 90 << "2000-05-01" << 1;
    QTest::newRow("connection ends during the countdown")
        << noon << "" << 5 << -1 << 15 << "" << 60 << 0 << -1 << "" << 1;
    // Said once; not asked again every second while the connection stays up.
    QTest::newRow("failure said once")
        << noon << "" << 5 << -1 << -1 << "Nicht erlaubt" << 120 << 1 << 35 << "" << 0;
}

// Simulated seconds: the clock moves one second, the limit is checked and the countdown looks
// at the time, as the program's once-a-second update and the countdown's timer do.
void TestHardLimit::countdown()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, heldOff);
    QFETCH(int, reachedFrom);
    QFETCH(int, keepSurfingAt);
    QFETCH(int, disconnectAt);
    QFETCH(QString, failure);
    QFETCH(int, seconds);
    QFETCH(int, hangUps);
    QFETCH(int, hangUpSecond);
    QFETCH(QString, storedAfter);
    QFETCH(int, stops);

    QTemporaryDir dir;
    SettingsStore store(dir.filePath("config"));
    if (!heldOff.isEmpty())
        QVERIFY(writeOption(store, Billing::WeiterSurfen, heldOff));
    ManualClock clock(start);
    FakeRASControl control;
    control.state = DialUpState{{"UMTS"}, true, 0, "ppp0"};
    control.hangUpFailure = failure;
    HardLimit limit(control, store, clock);
    QSignalSpy failed(&limit, &HardLimit::hangUpFailed);
    QSignalSpy hung(&limit, &HardLimit::hungUp);
    QSignalSpy started(&limit, &HardLimit::countdownStarted);
    QSignalSpy stopped(&limit, &HardLimit::countdownStopped);

    int firstHangUp = -1;
    int countdownFrom = -1;
    for (int second = 0; second <= seconds; ++second) {
        if (second == disconnectAt)
            control.set(DialUpState{{"UMTS"}, false, -1, ""});
        if (second == keepSurfingAt) {
            QVERIFY(limit.counting());
            limit.keepSurfing();
        }
        limit.check(reachedFrom >= 0 && second >= reachedFrom);
        limit.tick();
        if (firstHangUp < 0 && control.hangUps > 0)
            firstHangUp = second;
        if (started.count() > 0 && countdownFrom < 0)
            countdownFrom = second;
        if (limit.counting())
            QCOMPARE(limit.secondsLeft(), 30 - (second - countdownFrom));
        else
            countdownFrom = -1;
        started.clear();
        clock.advance(1000);
    }
    QCOMPARE(control.hangUps, hangUps);
    QCOMPARE(firstHangUp, hangUpSecond);
    QCOMPARE(failed.count(), hangUps > 0 && !failure.isEmpty() ? 1 : 0);
    if (failed.count())
        QCOMPARE(failed.front().front().toString(), failure);
    QCOMPARE(hung.count(), hangUps > 0 && failure.isEmpty() ? 1 : 0);
    QCOMPARE(control.IsConnected(), disconnectAt < 0 && (hangUps == 0 || !failure.isEmpty()));
    QCOMPARE(readSetting(store, Billing::WeiterSurfen), storedAfter);
    QCOMPARE(stopped.count(), stops);
}

QTEST_GUILESS_MAIN(TestHardLimit)
#include "test_hard_limit.moc"
