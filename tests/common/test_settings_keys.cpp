// SPDX-License-Identifier: GPL-3.0-or-later
// The settings table: what a missing key and a hand-edited text read as, for every kind of key,
// through a real settings file.

#include "common/app_info.h"
#include "common/settings_keys.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Each shown overload turns one read result into the text the rows compare against, so a single
// string column serves keys of every type. Overload resolution on the type readSetting returns
// picks which one is used.
QString shown(bool value)
{
    return value ? "on" : "off";
}
QString shown(const QString& value)
{
    return value;
}
// An empty optional prints as "none", so a row expecting "none" asserts that the read produced no
// value at all.
QString shown(std::optional<int> value)
{
    return value ? QString::number(*value) : "none";
}
QString shown(std::optional<qint64> value)
{
    return value ? QString::number(*value) : "none";
}
QString shown(int value)
{
    return QString::number(value);
}
// Every mode other than Minimised prints "normal", so a row expecting "normal" cannot tell which
// other mode was read.
QString shown(StartMode mode)
{
    return mode == StartMode::Minimised ? "minimised" : "normal";
}
// Any currency other than EUR prints as "DM".
QString shown(Currency currency)
{
    return currency == Currency::EUR ? "EUR" : "DM";
}
// An invalid size prints "none": the "too narrow" row expects that for 199x600, while 900x600
// prints as itself.
QString shown(QSize size)
{
    return size.isValid() ? QString("%1x%2").arg(size.width()).arg(size.height()) : "none";
}

// Pairs the untyped key, used to write raw text and to find its section, with a reader that
// returns the typed result as text.
struct Entry {
    const OptionKey* key;
    std::function<QString(const SettingsStore&)> read;
};

// The lambda captures the key by reference, so the passed Option must outlive the table; the named
// keys from Options and Billing are used here. T is deduced from the Option, and that fixes which
// shown overload runs.
template <typename T> Entry entry(const Option<T>& key)
{
    return {&key, [&key](const SettingsStore& store) { return shown(readSetting(store, key)); }};
}

// Built once, on first call, as a function-local static keyed by the name the rows use. That name
// must also be the key's name in the file, because reads() looks the raw text up under it.
// "Währung" maps to Options::Waehrung as it stands.
const QMap<QString, Entry>& table()
{
    static const QMap<QString, Entry> entries{{"Start", entry(Options::Start)},
                                              {"Check1", entry(Options::Check1)},
                                              {"Check2", entry(Options::Check2)},
                                              {"Check3", entry(Options::Check3)},
                                              {"Startart", entry(Options::Startart)},
                                              {"Left", entry(Options::Left)},
                                              {"Währung", entry(Options::Waehrung)},
                                              {"VerlaufFenster", entry(Options::VerlaufFenster)},
                                              {"Stichtag", entry(Billing::Stichtag)},
                                              {"Kostenlimit", entry(Billing::Kostenlimit)},
                                              {"Volumenlimit", entry(Billing::Volumenlimit)},
                                              {"Warnung", entry(Billing::Warnung)},
                                              {"Auswahl", entry(Billing::Auswahl)}};
    return entries;
}

} // namespace

class TestSettingsKeys : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

// Each row names a key, the text stored (null when nothing is written) and the expected reading.
// Most rows with out-of-range or unparsable text expect the same reading as that key's missing
// row.
void TestSettingsKeys::reads_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // null: the key is missing
    QTest::addColumn<QString>("reads");
    QTest::newRow("Start missing") << "Start" << QString() << "off";
    // "2" reads on for Start but off for Check1, so the rows pin each key's own rule rather than
    // one shared one.
    QTest::newRow("Start 2") << "Start"
                             << "2"
                             << "on";
    QTest::newRow("Start 0.0") << "Start"
                               << "0.0"
                               << "off";
    QTest::newRow("Check1 missing") << "Check1" << QString() << "on";
    QTest::newRow("Check1 2") << "Check1"
                              << "2"
                              << "off";
    QTest::newRow("Check2 1.5") << "Check2"
                                << "1.5"
                                << "on";
    QTest::newRow("Check3 abc") << "Check3"
                                << "abc"
                                << "on";
    QTest::newRow("Check3 0") << "Check3"
                              << "0"
                              << "off";
    QTest::newRow("Startart missing") << "Startart" << QString() << "normal";
    QTest::newRow("Startart 01") << "Startart"
                                 << "01"
                                 << "minimised";
    QTest::newRow("Startart 2") << "Startart"
                                << "2"
                                << "normal";
    QTest::newRow("Startart abc") << "Startart"
                                  << "abc"
                                  << "normal";
    QTest::newRow("Left missing") << "Left" << QString() << "0";
    // Unlike the missing row, which reads 0, text with trailing letters reads as no value at all.
    QTest::newRow("Left 10x") << "Left"
                              << "10x"
                              << "none";
    QTest::newRow("Währung missing") << "Währung" << QString() << "DM";
    // Case matters: only "EUR" exactly reads as EUR.
    QTest::newRow("Währung eur") << "Währung"
                                 << "eur"
                                 << "DM";
    QTest::newRow("Währung EUR") << "Währung"
                                 << "EUR"
                                 << "EUR";
    QTest::newRow("VerlaufFenster missing") << "VerlaufFenster" << QString() << "none";
    QTest::newRow("VerlaufFenster 900x600") << "VerlaufFenster"
                                            << "900x600"
                                            << "900x600";
    QTest::newRow("VerlaufFenster too narrow") << "VerlaufFenster"
                                               << "199x600"
                                               << "none";
    QTest::newRow("Stichtag missing") << "Stichtag" << QString() << "1";
    // Surrounding blanks are trimmed for this key, whereas the Auswahl row with a trailing blank
    // reads off. 32 is rejected and reads the default 1.
    QTest::newRow("Stichtag 31") << "Stichtag"
                                 << " 31 "
                                 << "31";
    QTest::newRow("Stichtag 32") << "Stichtag"
                                 << "32"
                                 << "1";
    QTest::newRow("Kostenlimit missing") << "Kostenlimit" << QString() << "none";
    // The decimal comma is accepted and the result scaled: 25,5 times 100 gives 2550. A dot, as in
    // "1.000", gives no value rather than a thousand.
    QTest::newRow("Kostenlimit 25,5") << "Kostenlimit"
                                      << "25,5"
                                      << "2550";
    QTest::newRow("Kostenlimit 1.000") << "Kostenlimit"
                                       << "1.000"
                                       << "none";
    // 5 reads as 5000000, a millionfold, while 0 reads as no value.
    QTest::newRow("Volumenlimit 5") << "Volumenlimit"
                                    << "5"
                                    << "5000000";
    QTest::newRow("Volumenlimit 0") << "Volumenlimit"
                                    << "0"
                                    << "none";
    QTest::newRow("Warnung missing") << "Warnung" << QString() << "80";
    QTest::newRow("Warnung 100") << "Warnung"
                                 << "100"
                                 << "100";
    // 100 is kept, but 150 falls back to the default 80.
    QTest::newRow("Warnung 150") << "Warnung"
                                 << "150"
                                 << "80";
    QTest::newRow("Auswahl 1") << "Auswahl"
                               << "1"
                               << "on";
    QTest::newRow("Auswahl 1 with a blank") << "Auswahl"
                                            << "1 "
                                            << "off";
}

// Each row gets its own temporary directory, so a missing key is truly absent and no row sees
// another row's write.
void TestSettingsKeys::reads()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, reads);
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    // operator[] on a const QMap yields a default Entry for an unknown name. Its null key is
    // caught by the next check, so a misspelt row fails instead of dereferencing null.
    const Entry& entry = table()[key];
    QVERIFY(entry.key);
    // A null QString, not an empty one, marks the missing-key rows, so those rows skip the write
    // and read from an empty store.
    if (!stored.isNull()) {
        QVERIFY(writeOption(store, *entry.key, stored));
        // Reading the raw text back under the application title and the key's section shows that
        // writeOption stored the text untouched. The expected reading therefore comes from the
        // reading side alone.
        QCOMPARE(store.value(applicationTitle(), QString::fromUtf16(entry.key->section), key, {}),
                 stored); // stored as given
    }
    QCOMPARE(entry.read(store), reads);
}

QTEST_APPLESS_MAIN(TestSettingsKeys)
#include "test_settings_keys.moc"
