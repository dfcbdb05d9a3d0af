// SPDX-License-Identifier: GPL-3.0-or-later
// Passes, metered by the real watcher on real files: the price once per pass day (calendar day or
// 24 hours), the included volume summed over the day's connections, the blocks beyond it or the
// throttling, and the pass days kept over a restart of the program.

#include "common/app_info.h"
#include "fake_ras_control.h"
#include "manual_clock.h"
#include "monitor/connection_watcher.h"
#include "tiny_filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

// One connection: its begin, its length in minutes, and the byte counters (received, sent) read
// at the end of its first minutes, one a minute; `restartBefore` starts the program anew first.
struct Connection {
    Connection(QDateTime begin = {}, int minutes = 10,
               QList<std::pair<qint64, qint64>> readings = {}, bool restartBefore = false)
        : begin(std::move(begin))
        , minutes(minutes)
        , readings(std::move(readings))
        , restartBefore(restartBefore)
    {
    }
    QDateTime begin;
    int minutes;
    QList<std::pair<qint64, qint64>> readings;
    bool restartBefore;
};
using Connections = QList<Connection>;

// Monday, 1 May 2000, and the days after it (working days up to Friday).
QDateTime day(int offset, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2000, 5, 1).addDays(offset), QTime(hour, minute, second));
}

const DialUpState online{{"Arcor"}, true, 0, "ppp0"};
const DialUpState offline{{"Arcor"}, false, -1, ""};

} // namespace

Q_DECLARE_METATYPE(Connection)

class TestPassMeter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lookup_data();
    void lookup();
    void passes_data();
    void passes();
    void unreadableState_data();
    void unreadableState();
    void dataDirectoryNotThereYet();
    void unwritableState_data();
    void unwritableState();

private:
    void startProgram(const QString& dataDirectory = {});
    void setTariff(const QString& unitPrice, const QStringList& keys);
    void run(const Connection& connection);
    QStringList loggedCosts() const;
    QString statePath() const { return m_dir->filePath("tarifwacht.pass"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeRASControl> m_dialUp;
    std::unique_ptr<ConnectionModel> m_model;
    std::unique_ptr<ConnectionWatcher> m_watcher;
    int m_told = 0; // throttling
    int m_said = 0; // unreadable tariff values
    int m_stateProblems = 0;
};

void TestPassMeter::initTestCase()
{
    // Local time with the clock changes of a German user.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestPassMeter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config"));
    m_clock = std::make_unique<ManualClock>(day(0, 8, 0));
    m_dialUp = std::make_unique<FakeRASControl>();
    m_dialUp->set(offline);
    m_model = std::make_unique<ConnectionModel>();
    m_told = m_said = m_stateProblems = 0;
    startProgram();
}

// The program starts (anew) on the same files.
void TestPassMeter::startProgram(const QString& dataDirectory)
{
    m_watcher.reset();
    const QString directory = dataDirectory.isEmpty() ? m_dir->path() : dataDirectory;
    m_watcher = std::make_unique<ConnectionWatcher>(*m_dialUp, *m_store, *m_clock, *m_model,
                                                    directory + "/protokoll.dbx");
    m_watcher->recoverInterruptedConnection();
    connect(m_watcher.get(), &ConnectionWatcher::throttled, this, [this] { ++m_told; });
    connect(m_watcher.get(), &ConnectionWatcher::tariffUnreadable, this, [this] { ++m_said; });
    connect(m_watcher.get(), &ConnectionWatcher::passStateProblem, this,
            [this] { ++m_stateProblems; });
}

// 60-second units at `unitPrice` all day, and `keys` ("key=value") in the standard tariff's
// working-day section.
void TestPassMeter::setTariff(const QString& unitPrice, const QStringList& keys)
{
    QList<SettingsValue> values;
    for (const char* dayKind : {"1", "2"}) {
        for (int h = 0; h < 24; ++h) {
            const QString hh = QString::number(h).rightJustified(2, '0');
            values.append({QString("<Standardtarif>") + dayKind, hh + ":00D", "60"});
            values.append({QString("<Standardtarif>") + dayKind, hh + ":00P", unitPrice});
        }
    }
    for (const QString& key : keys) {
        const qsizetype equals = key.indexOf('=');
        values.append({"<Standardtarif>1", key.left(equals), key.mid(equals + 1)});
    }
    QVERIFY(m_store->setValues("Tarifwacht 2000", values));
}

// A reading every minute as the volume timer would take it (the last one again when the
// connection runs on without new bytes).
void TestPassMeter::run(const Connection& connection)
{
    if (connection.restartBefore)
        startProgram();
    m_clock->setNow(connection.begin);
    m_dialUp->counters = ByteCounters{0, 0};
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    for (int minute = 0; minute < connection.minutes; ++minute) {
        m_clock->advance(60'000);
        m_watcher->DurationTick();
        if (minute < connection.readings.size()) {
            const auto [received, sent] = connection.readings[minute];
            m_dialUp->counters = ByteCounters{received, sent};
        }
        m_watcher->volumeTick();
    }
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
}

QStringList TestPassMeter::loggedCosts() const
{
    QFile file(m_dir->filePath("protokoll.dbx"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList costs;
    for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
        costs.append(line.section('|', 3, 3));
    return costs;
}

void TestPassMeter::lookup_data()
{
    QTest::addColumn<QStringList>("stored"); // "section|key=value"
    QTest::addColumn<QString>("entry");
    // "tariff, price, day, included bytes, beyond, count"; empty: no pass
    QTest::addColumn<QString>("pass");

    const QString standard = QStringLiteral("<Standardtarif>1|");
    QTest::newRow("a settings file from before: no pass")
        << QStringList{standard + "00:00D=60", standard + "00:00P=0,06",
                       standard + "DatenBlock=100", standard + "DatenPreis=0,09"}
        << "Arcor" << QString();
    QTest::newRow("a pass price of zero: no pass")
        << QStringList{standard + "Pass=0,00", standard + "PassVolumen=1000"} << "Arcor"
        << QString();
    QTest::newRow("a pass alone: calendar day, nothing included")
        << QStringList{standard + "Pass=1,99"} << "Arcor"
        << "<Standardtarif>, 1,99, Kalendertag, 0, Datenpreis, Summe";
    QTest::newRow("every key set")
        << QStringList{standard + "Pass=2,49", standard + "PassTag=24h",
                       standard + "PassVolumen=1000000", standard + "PassDanach=gedrosselt",
                       standard + "DatenZählung=Größeres"}
        << "Arcor"
        << "<Standardtarif>, 2,49, 24h, 1000000000, gedrosselt, Größeres";
    QTest::newRow("a volume with a decimal comma, to the byte")
        << QStringList{standard + "Pass=1,99", standard + "PassVolumen=1,5"} << "Arcor"
        << "<Standardtarif>, 1,99, Kalendertag, 1500, Datenpreis, Summe";
    QTest::newRow("unreadable values: calendar day, nothing included, the data price")
        << QStringList{standard + "Pass=1,99", standard + "PassTag=Woche",
                       standard + "PassVolumen=1 GB", standard + "PassDanach=langsam"}
        << "Arcor"
        << "<Standardtarif>, 1,99, Kalendertag, 0, Datenpreis, Summe";
    QTest::newRow("half a byte is no volume")
        << QStringList{standard + "Pass=1,99", standard + "PassVolumen=0,0005"} << "Arcor"
        << "<Standardtarif>, 1,99, Kalendertag, 0, Datenpreis, Summe";
    QTest::newRow("an unreadable price is kept for the meter to say")
        << QStringList{standard + "Pass=teuer"} << "Arcor"
        << "<Standardtarif>, teuer, Kalendertag, 0, Datenpreis, Summe";
    // The entry's own tariff is whole: it does not borrow the standard tariff's pass.
    QTest::newRow("an own tariff without a pass")
        << QStringList{standard + "Pass=1,99", "Arcor1|00:00D=60"} << "Arcor" << QString();
    QTest::newRow("an own tariff's pass") << QStringList{standard + "Pass=1,99", "Mobil1|00:00D=60",
                                                         "Mobil1|Pass=0,99", "Mobil1|PassTag=24h"}
                                          << "Mobil"
                                          << "Mobil, 0,99, 24h, 0, Datenpreis, Summe";
}

void TestPassMeter::lookup()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, entry);
    QFETCH(QString, pass);
    for (const QString& line : stored) {
        const qsizetype bar = line.indexOf(u'|');
        const qsizetype equals = line.indexOf(u'=', bar);
        QVERIFY(m_store->setValue(applicationTitle(), line.left(bar),
                                  line.mid(bar + 1, equals - bar - 1), line.mid(equals + 1)));
    }
    const std::optional<PassTariff> found = readPassTariff(*m_store, entry);
    const QString described =
        !found ? QString()
               : QStringList{found->tariffName,
                             found->priceText,
                             found->day == PassDay::Hours24 ? "24h" : "Kalendertag",
                             QString::number(found->includedBytes),
                             found->beyond == PassBeyond::Throttled ? "gedrosselt" : "Datenpreis",
                             found->count == DataCount::Larger ? "Größeres" : "Summe"}
                     .join(", ");
    QCOMPARE(described, pass);
}

void TestPassMeter::passes_data()
{
    QTest::addColumn<QStringList>("tariff"); // the standard tariff's working-day keys
    QTest::addColumn<QString>("unitPrice");  // of the 60-second units, DM
    QTest::addColumn<Connections>("connections");
    QTest::addColumn<QStringList>("logged"); // each connection's cost in the log
    QTest::addColumn<int>("told");           // how often "gedrosselt" was said
    QTest::addColumn<int>("said");           // how often an unreadable value was said

    const QStringList pass{"Pass=1,99"};
    const QStringList pass24h = pass + QStringList{"PassTag=24h"};
    // 1000 kB included, beyond it 0,09 DM per started 100 kB.
    const QStringList included =
        pass + QStringList{"PassVolumen=1000", "DatenBlock=100", "DatenPreis=0,09"};
    const QStringList throttled = included + QStringList{"PassDanach=gedrosselt"};

    // 2 minutes of 60-second units: units begin at 0, 60 and 120 s (the end), 3 x 0,06; 250000
    // bytes are 3 started blocks of 0,09: 0,18 + 0,27.
    QTest::newRow("no pass: time and data exactly as before")
        << QStringList{"DatenBlock=100", "DatenPreis=0,09"} << "0,06"
        << Connections{{day(0, 10, 0), 2, {{200'000, 50'000}}}} << QStringList{"0,45 DM"} << 0 << 0;
    QTest::newRow("calendar day: charged at the first connection")
        << pass << "0" << Connections{{day(0, 10, 0)}} << QStringList{"1,99 DM"} << 0 << 0;
    QTest::newRow("calendar day: a second connection the same day is free")
        << pass << "0" << Connections{{day(0, 10, 0)}, {day(0, 15, 0)}}
        << QStringList{"1,99 DM", "0,00 DM"} << 0 << 0;
    QTest::newRow("calendar day: the next day is charged again")
        << pass << "0" << Connections{{day(0, 23, 0)}, {day(1, 0, 30)}}
        << QStringList{"1,99 DM", "1,99 DM"} << 0 << 0;
    // 23:50 to 00:10 meters into Tuesday: its pass too; Tuesday 08:00 is in it.
    QTest::newRow("calendar day: midnight during a connection charges the new day")
        << pass << "0" << Connections{{day(0, 23, 50), 20}, {day(1, 8, 0)}}
        << QStringList{"3,98 DM", "0,00 DM"} << 0 << 0;
    QTest::newRow("24 h: the next morning is within the pass")
        << pass24h << "0" << Connections{{day(0, 12, 0)}, {day(1, 11, 0)}}
        << QStringList{"1,99 DM", "0,00 DM"} << 0 << 0;
    QTest::newRow("24 h: midnight charges nothing")
        << pass24h << "0" << Connections{{day(0, 23, 50), 20}} << QStringList{"1,99 DM"} << 0 << 0;
    // Monday 12:00 to Tuesday 12:00, then Tuesday 12:00 (not 12:00:30, the reading that saw the
    // end) to Wednesday 12:00; Wednesday 11:50:10 to 12:00:10 meters into a third.
    QTest::newRow("24 h: running past the end begins the next pass at that end")
        << pass24h << "0"
        << Connections{{day(0, 12, 0)},
                       {day(1, 11, 29, 30), 60},
                       {day(2, 11, 45)},
                       {day(2, 11, 50, 10)}}
        << QStringList{"1,99 DM", "1,99 DM", "0,00 DM", "1,99 DM"} << 0 << 0;
    // The second pass runs from Tuesday 13:00 to Wednesday 13:00 (a calendar day would charge
    // Wednesday again).
    QTest::newRow("24 h: after the pass, a connection begins the next one")
        << pass24h << "0" << Connections{{day(0, 12, 0)}, {day(1, 13, 0)}, {day(2, 12, 30)}}
        << QStringList{"1,99 DM", "1,99 DM", "0,00 DM"} << 0 << 0;
    QTest::newRow("included volume: within it, the pass alone")
        << included << "0" << Connections{{day(0, 10, 0), 2, {{600'000, 400'000}}}}
        << QStringList{"1,99 DM"} << 0 << 0;
    // 1 200 000 bytes: 200 000 beyond the 1 000 000 included, 2 blocks (not 12 from the first
    // byte of the day).
    QTest::newRow("included volume crossed within a connection: blocks from the first byte beyond")
        << included << "0"
        << Connections{{day(0, 10, 0), 3, {{600'000, 300'000}, {700'000, 500'000}}}}
        << QStringList{"2,17 DM"} << 0 << 0;
    // 600 000 + 450 000: 50 000 beyond, 1 block, charged in the second connection.
    QTest::newRow("included volume crossed across two connections")
        << included << "0"
        << Connections{{day(0, 10, 0), 2, {{600'000, 0}}}, {day(0, 11, 0), 2, {{450'000, 0}}}}
        << QStringList{"1,99 DM", "0,09 DM"} << 0 << 0;
    // 50 000 beyond (block 1), then 80 000 (still block 1), then 110 000 (block 2).
    QTest::newRow("a block begun in one connection is not charged again in the next")
        << included << "0"
        << Connections{{day(0, 10, 0), 2, {{1'050'000, 0}}},
                       {day(0, 11, 0), 2, {{30'000, 0}}},
                       {day(0, 12, 0), 2, {{30'000, 0}}}}
        << QStringList{"2,08 DM", "0,00 DM", "0,09 DM"} << 0 << 0;
    QTest::newRow("the larger direction against the included volume")
        << (included + QStringList{"DatenZählung=Größeres"}) << "0"
        << Connections{{day(0, 10, 0), 2, {{900'000, 800'000}}}} << QStringList{"1,99 DM"} << 0
        << 0;
    QTest::newRow("the next day includes its volume afresh")
        << included << "0"
        << Connections{{day(0, 10, 0), 2, {{900'000, 0}}}, {day(1, 10, 0), 2, {{900'000, 0}}}}
        << QStringList{"1,99 DM", "1,99 DM"} << 0 << 0;
    // Readings at 23:59 (900 000), 00:00 (no more) and 00:01 (1 500 000): Tuesday has 600 000 of
    // its own 1 000 000, so no block (counted over both days: 5 blocks).
    QTest::newRow("midnight: the new day's bytes count against its own volume")
        << included << "0"
        << Connections{{day(0, 23, 58), 4, {{900'000, 0}, {900'000, 0}, {1'500'000, 0}}}}
        << QStringList{"3,98 DM"} << 0 << 0;
    // 250 000 bytes: 3 started blocks.
    QTest::newRow("a pass without included volume: the data price as without one")
        << (pass + QStringList{"DatenBlock=100", "DatenPreis=0,09"}) << "0"
        << Connections{{day(0, 10, 0), 2, {{250'000, 0}}}} << QStringList{"2,26 DM"} << 0 << 0;
    QTest::newRow("a pass alone makes data free")
        << pass << "0" << Connections{{day(0, 10, 0), 2, {{5'000'000, 0}}}}
        << QStringList{"1,99 DM"} << 0 << 0;
    QTest::newRow("a pass and time units, one sum")
        << pass << "0,06" << Connections{{day(0, 10, 0), 2}} << QStringList{"2,17 DM"} << 0 << 0;
    // The README's day: 1 GB included, 1,2 GB in two connections; 200 000 000 bytes beyond are
    // 2000 blocks of 0,09: 180,00, with the pass 181,99.
    const QStringList gigabyte{"Pass=1,99", "PassVolumen=1000000", "DatenBlock=100",
                               "DatenPreis=0,09"};
    const Connections day12GB{{day(0, 9, 0), 2, {{600'000'000, 100'000'000}}},
                              {day(0, 20, 0), 2, {{450'000'000, 50'000'000}}}};
    QTest::newRow("a day pass with 1 GB and 1,2 GB used")
        << gigabyte << "0" << day12GB << QStringList{"1,99 DM", "180,00 DM"} << 0 << 0;
    QTest::newRow("a day pass with 1 GB and 1,2 GB used, throttled")
        << (gigabyte + QStringList{"PassDanach=gedrosselt"}) << "0" << day12GB
        << QStringList{"1,99 DM", "0,00 DM"} << 1 << 0;
    QTest::newRow("throttled beyond the volume: no cost, told once")
        << throttled << "0"
        << Connections{{day(0, 10, 0), 4, {{900'000, 0}, {1'100'000, 0}, {1'500'000, 0}}}}
        << QStringList{"1,99 DM"} << 1 << 0;
    QTest::newRow("throttled: not told again in the next connection of the day")
        << throttled << "0"
        << Connections{{day(0, 10, 0), 2, {{1'100'000, 0}}}, {day(0, 11, 0), 2, {{200'000, 0}}}}
        << QStringList{"1,99 DM", "0,00 DM"} << 1 << 0;
    QTest::newRow("throttled: told again on the next pass day")
        << throttled << "0"
        << Connections{{day(0, 10, 0), 2, {{1'100'000, 0}}}, {day(1, 10, 0), 2, {{1'100'000, 0}}}}
        << QStringList{"1,99 DM", "1,99 DM"} << 2 << 0;
    QTest::newRow("throttled, within the volume: not told")
        << throttled << "0" << Connections{{day(0, 10, 0), 2, {{1'000'000, 0}}}}
        << QStringList{"1,99 DM"} << 0 << 0;
    QTest::newRow("restart within the day: the pass is not charged again")
        << pass << "0" << Connections{{day(0, 10, 0)}, {day(0, 11, 0), 10, {}, true}}
        << QStringList{"1,99 DM", "0,00 DM"} << 0 << 0;
    // 800 000 before the restart and 300 000 after: 100 000 beyond, 1 block.
    QTest::newRow("restart within the day keeps the day's bytes")
        << included << "0"
        << Connections{{day(0, 10, 0), 2, {{800'000, 0}}}, {day(0, 11, 0), 2, {{300'000, 0}}, true}}
        << QStringList{"1,99 DM", "0,09 DM"} << 0 << 0;
    QTest::newRow("restart within the day: throttling is not told again")
        << throttled << "0"
        << Connections{{day(0, 10, 0), 2, {{1'100'000, 0}}},
                       {day(0, 11, 0), 2, {{100'000, 0}}, true}}
        << QStringList{"1,99 DM", "0,00 DM"} << 1 << 0;
    QTest::newRow("an unreadable pass price costs nothing, said once")
        << QStringList{"Pass=teuer"} << "0" << Connections{{day(0, 10, 0), 20}}
        << QStringList{"0,00 DM"} << 0 << 1;
}

void TestPassMeter::passes()
{
    QFETCH(QStringList, tariff);
    QFETCH(QString, unitPrice);
    QFETCH(Connections, connections);
    QFETCH(QStringList, logged);
    QFETCH(int, told);
    QFETCH(int, said);
    setTariff(unitPrice, tariff);
    for (const Connection& connection : connections)
        run(connection);
    QCOMPARE(loggedCosts(), logged);
    QCOMPARE(m_told, told);
    QCOMPARE(m_said, said);
    QCOMPARE(m_stateProblems, 0);
    // Without a pass nothing new lands on the disk.
    QCOMPARE(QFileInfo::exists(statePath()), tariff.join(' ').contains("Pass="));
}

void TestPassMeter::unreadableState_data()
{
    QTest::addColumn<QByteArray>("content"); // of the pass days' file; "/": a directory there
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<int>("problems");
    // Written by hand: Monday's pass, begun at 08:00 (06:00 UTC).
    QTest::newRow("readable, the day begun: nothing charged")
        << QByteArray(R"({"Tarife": {"<Standardtarif>": {"Beginn": "2000-05-01T06:00:00.000Z",
                      "Bytes": 0, "Blöcke": 0, "GedrosseltGesagt": false}}})")
        << QStringList{"0,00 DM", "0,00 DM"} << 0;
    QTest::newRow("not JSON") << QByteArray("Tarife=<Standardtarif>\n")
                              << QStringList{"1,99 DM", "0,00 DM"} << 1;
    QTest::newRow("empty") << QByteArray() << QStringList{"1,99 DM", "0,00 DM"} << 1;
    QTest::newRow("cut short") << QByteArray(R"({"Tarife": {"<Standardtarif>": {"Beginn": "20)")
                               << QStringList{"1,99 DM", "0,00 DM"} << 1;
    QTest::newRow("values of the wrong kind")
        << QByteArray(R"({"Tarife": {"<Standardtarif>": {"Beginn": "heute", "Bytes": -5,
                      "Blöcke": 0.5, "GedrosseltGesagt": "nein"}}})")
        << QStringList{"1,99 DM", "0,00 DM"} << 1;
    QTest::newRow("a directory in its place")
        << QByteArray("/") << QStringList{"1,99 DM", "0,00 DM"} << 1;
}

void TestPassMeter::unreadableState()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, logged);
    QFETCH(int, problems);
    setTariff("0", {"Pass=1,99"});
    if (content == "/") {
        QVERIFY(QDir().mkdir(statePath()));
    } else {
        QFile file(statePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    run({day(0, 10, 0)});
    run({day(0, 11, 0)});
    QCOMPARE(loggedCosts(), logged);
    QCOMPARE(m_stateProblems, problems);
    // Nothing lost: what could not be read lies beside, and the new state reads back.
    const QString aside = statePath() + ".unlesbar";
    if (problems > 0 && content != "/") {
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
    QCOMPARE(QFileInfo::exists(aside), problems > 0);
    startProgram();
    run({day(0, 12, 0)});
    QCOMPARE(loggedCosts().size(), 3);
    QCOMPARE(loggedCosts().back(), QString("0,00 DM"));
    QCOMPARE(m_stateProblems, problems);
}

// The log makes the data directory only at its first line; the pass of the connection before it
// is kept all the same.
void TestPassMeter::dataDirectoryNotThereYet()
{
    setTariff("0", {"Pass=1,99"});
    const QString data = m_dir->filePath("neu/daten");
    startProgram(data);
    m_clock->setNow(day(0, 10, 0));
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QCOMPARE(m_model->costCents(), qint64(199));
    QVERIFY(QFileInfo::exists(data + "/tarifwacht.pass"));
    QCOMPARE(m_stateProblems, 0);
}

void TestPassMeter::unwritableState_data()
{
    QTest::addColumn<bool>("readOnly"); // else full
    QTest::newRow("a read-only disk") << true;
    QTest::newRow("a full disk") << false;
}

// The pass days cannot be saved: said once, and this run of the program still charges the day
// once.
void TestPassMeter::unwritableState()
{
    QFETCH(bool, readOnly);
    setTariff("0", {"Pass=1,99"});
    const QString data = m_dir->filePath("daten");
    TinyFilesystem filesystem(data);
    if (!filesystem.mounted())
        QSKIP("needs root to mount a tmpfs");
    startProgram(data);
    QVERIFY(readOnly ? filesystem.setReadOnly(true) : filesystem.fill());
    for (const QDateTime& begin : {day(0, 10, 0), day(0, 11, 0)}) {
        m_clock->setNow(begin);
        m_dialUp->counters = ByteCounters{0, 0};
        m_dialUp->set(online);
        m_watcher->WatcherTick();
        for (const qint64 received : {1'000, 2'000}) { // bytes to save, more than once
            m_clock->advance(10'000);
            m_dialUp->counters = ByteCounters{received, 0};
            m_watcher->volumeTick();
        }
        QCOMPARE(m_model->costCents(), qint64(begin == day(0, 10, 0) ? 199 : 0));
        m_dialUp->set(offline);
        m_watcher->WatcherTick();
    }
    QCOMPARE(m_stateProblems, 1);
    QVERIFY(readOnly ? filesystem.setReadOnly(false) : (filesystem.free(), true));
}

QTEST_GUILESS_MAIN(TestPassMeter)
#include "test_pass_meter.moc"
