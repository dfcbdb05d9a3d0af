// SPDX-License-Identifier: GPL-3.0-or-later
// Data priced per started block: the blocks a connection's byte counters reach, the cost they add
// to the time units (one sum, rounded once), and where the block price is read from.

#include "common/app_info.h"
#include "common/settings_keys.h"
#include "monitor/cost_meter.h"
#include "monitor/data_meter.h"
#include "monitor/volume_meter.h"
#include "tariff/data_tariff.h"

#include <QTemporaryDir>
#include <QTest>

// Each slot ending in _data builds a table of named rows, and QTest runs the slot of the same name
// once per row, reading the columns back with QFETCH.
class TestDataMeter : public QObject {
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void lookup_data();
    void lookup();
    void volumeBytes_data();
    void volumeBytes();
};

namespace {

// "60000/40000" is received/sent as the interface counts them; "-" a reading without counters.
std::optional<ByteCounters> reading(const QString& text)
{
    const QStringList parts = text.split(u'/');
    // The "-" reading has no slash and so gives one part, which stands for a moment with no byte
    // counters; any other text without exactly one slash is treated the same way.
    if (parts.size() != 2)
        return std::nullopt;
    return ByteCounters{parts[0].toLongLong(), parts[1].toLongLong()};
}

} // namespace

// Columns must be added in the order the rows stream them: the row lambda supplies the first four,
// and each call then appends time units, unit price, expected blocks, total cents and data cents.
void TestDataMeter::blocks_data()
{
    QTest::addColumn<QString>("blockKb");
    QTest::addColumn<QString>("blockPrice"); // EUR
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("readings"); // the first at connect
    QTest::addColumn<qint64>("timeUnits");
    QTest::addColumn<QString>("unitPrice"); // EUR
    QTest::addColumn<qint64>("blocks");
    QTest::addColumn<qint64>("cents");     // time and data together
    QTest::addColumn<qint64>("dataCents"); // the data part alone

    // These are the two texts readDataCount accepts here: "Summe" bills received plus sent,
    // "Größeres" bills only the larger of the two.
    const QString sum = QStringLiteral("Summe");
    const QString larger = QStringLiteral("Größeres");
    // 0,09 EUR per started 100 kB (100000 bytes), no time price unless a row says so.
    const auto row = [&](const char* name, const QString& count,
                         const QStringList& readings) -> QTestData& {
        // Every row built here uses 100 kB blocks at 0,09 EUR, so one started block costs 9 cents.
        return QTest::newRow(name)
               << QStringLiteral("100") << QStringLiteral("0,09") << count << readings;
    };
    row("nothing transferred", sum, {"0/0", "0/0"})
        << qint64(0) << QString("0") << qint64(0) << qint64(0) << qint64(0);
    // One byte against a 100000-byte block already starts one block: 1 block, 9 cents.
    row("the first byte starts a block", sum, {"0/0", "1/0"})
        << qint64(0) << QString("0") << qint64(1) << qint64(9) << qint64(9);
    row("received + sent exactly one block", sum, {"0/0", "60000/40000"})
        << qint64(0) << QString("0") << qint64(1) << qint64(9) << qint64(9);
    // 60000 + 40001 = 100001 bytes, one past the first block, so a second block starts: 18 cents.
    row("one byte past the block", sum, {"0/0", "60000/40001"})
        << qint64(0) << QString("0") << qint64(2) << qint64(18) << qint64(18);
    // The larger side is 60000 bytes received, which fits in one block, although the sum of both
    // sides would need two.
    row("larger: received decides", larger, {"0/0", "60000/40001"})
        << qint64(0) << QString("0") << qint64(1) << qint64(9) << qint64(9);
    // max(10, 150000) = 150000 bytes, which is one full block and a started second one.
    row("larger: sent decides", larger, {"0/0", "10/150000"})
        << qint64(0) << QString("0") << qint64(2) << qint64(18) << qint64(18);
    row("larger: both at the boundary", larger, {"0/0", "100000/100000"})
        << qint64(0) << QString("0") << qint64(1) << qint64(9) << qint64(9);
    // Only the growth since the connect reading counts: 500000/500000 to 500000/500001 is one
    // byte, so one block.
    row("bytes counted before connect are not billed", sum, {"500000/500000", "500000/500001"})
        << qint64(0) << QString("0") << qint64(1) << qint64(9) << qint64(9);
    // 50000, 100000, 150000 bytes: two started blocks, not one per reading.
    row("readings in steps charge each block once", sum, {"0/0", "50000/0", "100000/0", "150000/0"})
        << qint64(0) << QString("0") << qint64(2) << qint64(18) << qint64(18);
    // +89000, then the counter restarts at 500 (+500), then +19500: 109000 bytes.
    row("a counter going back adds from then on", sum, {"1000/0", "90000/0", "500/0", "20000/0"})
        << qint64(0) << QString("0") << qint64(2) << qint64(18) << qint64(18);
    // Blocks already billed stay billed when the counter drops to zero; blocksDue never returns
    // less than zero, as the test checks after each sample.
    row("a counter going back takes no block back", sum, {"0/0", "150000/0", "0/0"})
        << qint64(0) << QString("0") << qint64(2) << qint64(18) << qint64(18);
    // With no counters at any reading, no bytes are known, so nothing is billed.
    row("no counters at all", sum, {"-", "-", "-"})
        << qint64(0) << QString("0") << qint64(0) << qint64(0) << qint64(0);
    // The gap adds nothing, and 130000 bytes in total still makes two blocks.
    row("counters gone for a moment keep what was counted", sum,
        {"0/0", "120000/0", "-", "130000/0"})
        << qint64(0) << QString("0") << qint64(2) << qint64(18) << qint64(18);
    // An interface that came up after connect: 250000 bytes, all of them this connection's.
    row("counters only after connect count in full", sum, {"-", "250000/0"})
        << qint64(0) << QString("0") << qint64(3) << qint64(27) << qint64(27);
    // Five time units at a price of 0 add nothing, so the whole 27 cents is data: 250000 bytes
    // make three blocks.
    row("a pure data tariff: five free time units", sum, {"0/0", "250000/0"})
        << qint64(5) << QString("0") << qint64(3) << qint64(27) << qint64(27);
    // 2^63 - 1 both ways stops at 2^63 - 1 bytes: 92233720368547 whole blocks and a started one,
    // at 9 cents each.
    row("the largest counters", sum, {"0/0", "9223372036854775807/9223372036854775807"})
        << qint64(0) << QString("0") << qint64(92233720368548) << qint64(830103483316932)
        << qint64(830103483316932);

    // 3001 bytes in blocks of 1500: three blocks of 0,0049 = 0,0147 EUR.
    QTest::newRow("kilobyte and a half blocks, four decimals")
        << QStringLiteral("1,5") << QStringLiteral("0,0049") << sum << QStringList{"0/0", "3001/0"}
        << qint64(0) << QString("0") << qint64(3) << qint64(1) << qint64(1);
    // One unit of 0,0049 and one block of 0,0049: 0,0098 EUR is a cent; each rounded alone, none.
    QTest::newRow("time and data rounded once together")
        << QStringLiteral("100") << QStringLiteral("0,0049") << sum << QStringList{"0/0", "1/0"}
        << qint64(1) << QString("0,0049") << qint64(1) << qint64(1) << qint64(0);
}

// Builds the tariff from the row and seeds the running cost with the time units. The first reading
// is the baseline at connect; each later reading is sampled one second after the one before. After
// each sample, the blocks that have newly become due are added to the cost.
void TestDataMeter::blocks()
{
    QFETCH(QString, blockKb);
    QFETCH(QString, blockPrice);
    QFETCH(QString, count);
    QFETCH(QStringList, readings);
    QFETCH(qint64, timeUnits);
    QFETCH(QString, unitPrice);
    QFETCH(qint64, blocks);
    QFETCH(qint64, cents);
    QFETCH(qint64, dataCents);

    // The block size is given in kB with a decimal comma: "100" becomes 100000 bytes and "1,5"
    // becomes 1500 bytes.
    const std::optional<qint64> blockBytes = parseBlockBytes(blockKb);
    QVERIFY(blockBytes);
    const DataTariff tariff{*blockBytes, blockPrice, readDataCount(count)};
    RunningCost cost;
    // Time is added into the same RunningCost as data so that both are rounded as one sum. The
    // last row shows the effect: 0,0049 + 0,0049 EUR rounds to 1 cent in total, while the data
    // part alone rounds to 0 cents.
    QVERIFY(cost.addUnits(timeUnits, unitPrice, Currency::EUR));
    VolumeMeter volume;
    DataMeter data;
    data.start();
    qint64 ms = 0;
    // The clock starts at 0 ms with the connect reading as the baseline for all later byte counts.
    volume.start(reading(readings.first()), ms);
    for (const QString& next : readings.mid(1)) {
        volume.sample(reading(next), ms += 1000);
        // The volume meter's totals grow with every sample, but only the blocks started since the
        // last call come back here. In the stepped row, 50000, 100000 and 150000 bytes therefore
        // yield 1, 0 and 1 blocks.
        const qint64 due = data.blocksDue(volume.receivedBytes(), volume.sentBytes(), tariff);
        QVERIFY(due >= 0);
        // The price is passed as text for each batch of blocks; rounding to cents happens only
        // when cents() is read.
        QVERIFY(cost.addDataBlocks(due, tariff.blockPriceText, Currency::EUR));
    }
    // blocks() is the running total over all calls, which must match the sum of the dues added to
    // the cost.
    QCOMPARE(data.blocks(), blocks);
    QCOMPARE(cost.cents(Currency::EUR), cents);
    QCOMPARE(cost.dataAmount().cents(Currency::EUR), dataCents);
}

// Each stored string is "section|key=value"; a block size of 0 in a row means the lookup must find
// no data tariff at all.
void TestDataMeter::lookup_data()
{
    QTest::addColumn<QStringList>("stored"); // "section|key=value"
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("blockBytes"); // 0: no data charge
    QTest::addColumn<QString>("blockPrice");
    QTest::addColumn<bool>("larger");

    // The section of the standard tariff, which applies to any entry that has no section of its
    // own.
    const QString standard = QStringLiteral("<Standardtarif>1|");
    QTest::newRow("nothing set: no data charge")
        << QStringList{} << "T-Online" << qint64(0) << QString() << false;
    QTest::newRow("a settings file from before: no data charge")
        << QStringList{standard + "00:00D=60", standard + "00:00P=0,06",
                       standard + "Grundgebühr=0,00"}
        << "T-Online" << qint64(0) << QString() << false;
    QTest::newRow("the standard tariff's data price")
        << QStringList{standard + "DatenBlock=100", standard + "DatenPreis=0,09"} << "T-Online"
        << qint64(100'000) << "0,09" << false;
    QTest::newRow("the larger of the two")
        << QStringList{standard + "DatenBlock=100", standard + "DatenPreis=0,09",
                       standard + "DatenZählung=Größeres"}
        << "T-Online" << qint64(100'000) << "0,09" << true;
    // An unknown count text falls back to the sum of both sides, and a missing DatenPreis reads as
    // the price "0".
    QTest::newRow("an unknown way of counting reads as both")
        << QStringList{standard + "DatenBlock=100", standard + "DatenZählung=beides"} << "T-Online"
        << qint64(100'000) << "0" << false;
    QTest::newRow("a block of a kilobyte and a half")
        << QStringList{standard + "DatenBlock=1,5", standard + "DatenPreis=0,0049"} << "T-Online"
        << qint64(1'500) << "0,0049" << false;
    QTest::newRow("block size zero: no data charge")
        << QStringList{standard + "DatenBlock=0", standard + "DatenPreis=0,09"} << "T-Online"
        << qint64(0) << QString() << false;
    // 0,0005 kB is half a byte, which is not a whole number of bytes and so is refused like zero.
    QTest::newRow("half a byte is no block size")
        << QStringList{standard + "DatenBlock=0,0005", standard + "DatenPreis=0,09"} << "T-Online"
        << qint64(0) << QString() << false;
    QTest::newRow("an unreadable block size: no data charge")
        << QStringList{standard + "DatenBlock=100 kB", standard + "DatenPreis=0,09"} << "T-Online"
        << qint64(0) << QString() << false;
    // The entry's own tariff is whole: it does not borrow the standard tariff's data price.
    QTest::newRow("an own tariff without data price")
        << QStringList{standard + "DatenBlock=100", standard + "DatenPreis=0,09",
                       "T-Online1|00:00D=60"}
        << "T-Online" << qint64(0) << QString() << false;
    // The entry "Mobil" has its own section "Mobil1", and its data keys win over the standard
    // tariff's.
    QTest::newRow("an own tariff's data price")
        << QStringList{standard + "DatenBlock=100", standard + "DatenPreis=0,09",
                       "Mobil1|00:00D=60", "Mobil1|DatenBlock=10", "Mobil1|DatenPreis=0,01"}
        << "Mobil" << qint64(10'000) << "0,01" << false;
    QTest::newRow("another entry's own tariff is not this one's")
        << QStringList{standard + "DatenBlock=100", standard + "DatenPreis=0,09",
                       "Mobil1|00:00D=60", "Mobil1|DatenBlock=10"}
        << "T-Online" << qint64(100'000) << "0,09" << false;
}

// Writes each stored line into a settings store in an empty temporary directory, then reads the
// tariff for the entry.
void TestDataMeter::lookup()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, entry);
    QFETCH(qint64, blockBytes);
    QFETCH(QString, blockPrice);
    QFETCH(bool, larger);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SettingsStore store(dir.path());
    for (const QString& line : stored) {
        const qsizetype bar = line.indexOf(u'|');
        // The '=' is searched for from the bar onward. For example,
        // "<Standardtarif>1|DatenBlock=100" splits into section "<Standardtarif>1", key
        // "DatenBlock" and value "100".
        const qsizetype equals = line.indexOf(u'=', bar);
        QVERIFY(store.setValue(applicationTitle(), line.left(bar),
                               line.mid(bar + 1, equals - bar - 1), line.mid(equals + 1)));
    }
    const std::optional<DataTariff> tariff = readDataTariff(store, entry);
    if (blockBytes == 0) {
        QCOMPARE(tariff, std::nullopt);
        return;
    }
    QVERIFY(tariff);
    QCOMPARE(tariff->blockBytes, blockBytes);
    QCOMPARE(tariff->blockPriceText, blockPrice);
    QCOMPARE(tariff->count, larger ? DataCount::Larger : DataCount::Sum);
}

// Rows expecting -1 are texts the reader must refuse.
void TestDataMeter::volumeBytes_data()
{
    QTest::addColumn<QString>("kb");
    QTest::addColumn<qint64>("bytes"); // -1: refused
    // 1000000 kB times 1000 is 10^9 bytes.
    QTest::newRow("a gigabyte") << "1000000" << qint64(1'000'000'000);
    QTest::newRow("twelve digits")
        << "999999999999" << qint64(999'999'999'999'000); // a petabyte less a kilobyte
    QTest::newRow("fifteen digits: an exabyte less a kilobyte")
        << "999999999999999" << qint64(999'999'999'999'999'000);
    // Sixteen digits are refused, while fifteen still fit, as the row above shows.
    QTest::newRow("sixteen digits") << "1000000000000000" << qint64(-1);
    QTest::newRow("zero") << "0" << qint64(0);
    // Spaces around the number are trimmed, and the comma is the decimal sign.
    QTest::newRow("1,5 kB") << " 1,5 " << qint64(1500);
    QTest::newRow("one byte") << "0,001" << qint64(1);
    // Zeros past the third decimal are accepted because the value is still a whole number of
    // bytes.
    QTest::newRow("zeros beyond the byte") << "2,5000" << qint64(2500);
    QTest::newRow("half a byte") << "0,0005" << qint64(-1);
    QTest::newRow("a unit") << "1 GB" << qint64(-1);
    // A dot is not accepted as a thousands separator.
    QTest::newRow("grouped") << "1.000" << qint64(-1);
    QTest::newRow("negative") << "-5" << qint64(-1);
    QTest::newRow("comma alone at the end") << "5," << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

// A pass's included volume: larger than any block, so it has a reader of its own.
void TestDataMeter::volumeBytes()
{
    QFETCH(QString, kb);
    QFETCH(qint64, bytes);
    // -1 in the table maps to an empty optional; any other value must be returned as exactly that
    // many bytes.
    QCOMPARE(parseVolumeBytes(kb), bytes < 0 ? std::nullopt : std::optional<qint64>(bytes));
}

// No application object is created, since these tests use no signals and no event loop.
QTEST_APPLESS_MAIN(TestDataMeter)
#include "test_data_meter.moc"
