// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/volume_text.h"

#include <QTest>

#include <limits>

// Data-driven QtTest cases: each `_data` slot fills rows and the slot of the same name without the
// suffix runs once per row, fetching the columns by name.
class TestVolumeText : public QObject {
    Q_OBJECT
private slots:
    void formatVolume_data();
    void formatVolume();
    void byteCount_data();
    void byteCount();
    void parseVolume_data();
    void parseVolume();
    void roundTrip();
};

// Rows keep three significant digits with a comma as decimal separator and units in steps of 1000,
// rounding half up; 12'450'000 is 12,45 MB and shows as 12,5 MB.
void TestVolumeText::formatVolume_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "0 B";
    QTest::newRow("negative reads as nothing") << qint64(-5) << "0 B";
    QTest::newRow("bytes") << qint64(812) << "812 B";
    QTest::newRow("last byte count") << qint64(999) << "999 B";
    QTest::newRow("one kB") << qint64(1000) << "1,00 kB";
    QTest::newRow("kB, three digits") << qint64(812'345) << "812 kB";
    QTest::newRow("MB, one decimal") << qint64(12'400'000) << "12,4 MB";
    QTest::newRow("GB, two decimals") << qint64(1'270'000'000) << "1,27 GB";
    QTest::newRow("half rounds up") << qint64(12'450'000) << "12,5 MB";
    QTest::newRow("below half rounds down") << qint64(12'449'999) << "12,4 MB";
    QTest::newRow("1048576 bytes") << qint64(1'048'576) << "1,05 MB";
    // Digits are counted after rounding: 9,995 kB becomes 10,0 kB and keeps one decimal, not two.
    QTest::newRow("9,995 kB rounds to 10,0 kB") << qint64(9'995) << "10,0 kB";
    QTest::newRow("99,95 kB rounds to 100 kB") << qint64(99'950) << "100 kB";
    // The unit is chosen after rounding: 999,5 kB rounds to 1000 kB, which is shown as 1,00 MB.
    QTest::newRow("999,5 kB rounds into MB") << qint64(999'500) << "1,00 MB";
    QTest::newRow("999,4 kB stays") << qint64(999'499) << "999 kB";
    QTest::newRow("zero after the comma shown") << qint64(2'000'000) << "2,00 MB";
    QTest::newRow("terabytes") << qint64(3'500'000'000'000) << "3,50 TB";
    // 9'223'372'036'854'775'807 bytes is 9,22·10^18, the top of the scale.
    QTest::newRow("largest count") << std::numeric_limits<qint64>::max() << "9,22 EB";
}

void TestVolumeText::formatVolume()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // Qualified because this slot is named formatVolume too; unqualified lookup would find the
    // member and hide the free function.
    QCOMPARE(::formatVolume(bytes), text);
    // Every row also checks the rate text, which is the volume text with "/s" appended.
    QCOMPARE(formatDataRate(bytes), text + "/s");
}

void TestVolumeText::byteCount_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("text");
    // The exact count always ends in " Bytes"; grouping puts a point every three digits from the
    // right.
    QTest::newRow("plain") << qint64(1'048'576) << false << "1048576 Bytes";
    QTest::newRow("grouped in threes by points") << qint64(1'048'576) << true << "1.048.576 Bytes";
    QTest::newRow("grouped, below a thousand") << qint64(999) << true << "999 Bytes";
    QTest::newRow("nothing") << qint64(0) << true << "0 Bytes";
    QTest::newRow("largest count")
        << std::numeric_limits<qint64>::max() << true << "9.223.372.036.854.775.807 Bytes";
}

void TestVolumeText::byteCount()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, grouped);
    QFETCH(QString, text);
    QCOMPARE(formatByteCount(bytes, grouped), text);
}

void TestVolumeText::parseVolume_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes"); // -1: not a volume
    QTest::newRow("bytes without unit") << "1048576" << qint64(1048576);
    QTest::newRow("bytes with unit") << "812 B" << qint64(812);
    QTest::newRow("as shown") << "12,4 MB" << qint64(12'400'000);
    QTest::newRow("no blank, any case") << "500kb" << qint64(500'000);
    QTest::newRow("blanks around") << "  1,27 GB " << qint64(1'270'000'000);
    // Fractions round half up to whole bytes: 1,5 B gives 2, and 1,0000005 kB (1000,0005 bytes)
    // gives 1000.
    QTest::newRow("fraction of a byte rounds half up") << "1,5 B" << qint64(2);
    QTest::newRow("many decimals") << "1,0000005 kB" << qint64(1000);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("unit alone") << "MB" << qint64(-1);
    QTest::newRow("unknown unit") << "12 MiB" << qint64(-1);
    QTest::newRow("point instead of comma") << "12.4 MB" << qint64(-1);
    QTest::newRow("two commas") << "1,2,3 MB" << qint64(-1);
    QTest::newRow("comma without decimals") << "12, MB" << qint64(-1);
    QTest::newRow("sign") << "-5 MB" << qint64(-1);
    QTest::newRow("other digits") << "\u0661\u0662 MB" << qint64(-1);
    // 10 EB is 10^19 bytes, above the qint64 maximum of about 9,22·10^18, so it is rejected rather
    // than wrapped.
    QTest::newRow("beyond 64 bits") << "10 EB" << qint64(-1);
    QTest::newRow("many digits") << QString(40, u'9') << qint64(-1);
}

void TestVolumeText::parseVolume()
{
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    // The -1 marker becomes std::nullopt so both sides of QCOMPARE are optionals.
    QCOMPARE(::parseVolume(text), bytes < 0 ? std::nullopt : std::optional<qint64>(bytes));
}

// What is shown reads back within the rounding of its three digits.
void TestVolumeText::roundTrip()
{
    // bytes runs 1, 10, 73, 514, 3601, … (×7+3); stopping below max/7 keeps the next step from
    // overflowing qint64.
    for (qint64 bytes = 1; bytes < std::numeric_limits<qint64>::max() / 7; bytes = bytes * 7 + 3) {
        const auto back = ::parseVolume(::formatVolume(bytes));
        QVERIFY2(back.has_value(), qPrintable(::formatVolume(bytes)));
        // The error may be at most 0,5 % of the value plus 5 bytes: 3601 shows as "3,60 kB", reads
        // back as 3600, and 1·200 ≤ 4601.
        QVERIFY2(qAbs(*back - bytes) * 200 <= bytes + 1000, qPrintable(::formatVolume(bytes)));
    }
}

// Creates no application object; these functions are plain calls that need no event loop.
QTEST_APPLESS_MAIN(TestVolumeText)
#include "test_volume_text.moc"
