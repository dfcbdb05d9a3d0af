// SPDX-License-Identifier: GPL-3.0-or-later
// Several contracts: the single "Abrechnung" setting copied into the first contract with the old
// keys still read as before, which contract an entry belongs to, each contract's bill on its own
// Stichtag, and the provider's count set in the middle of a period and forgotten in the next.

#include "common/app_info.h"
#include "fixture_log.h"
#include "reports/contracts.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Section read by migrateBillingToContracts and by the old reader readBillingSettings;
// oldSettingMigrated checks that its keys are still there with their values afterwards, so nothing
// is taken out of it.
const QString kOld = QStringLiteral("Abrechnung");

// One line of the log at a chosen begin, with its volume (received, nothing sent) in MB.
QString timedRecord(const QString& begin, const QString& cost, const QString& entry,
                    qint64 megabytes)
{
    // Fields in order: begin, a duration of ten minutes, "10", cost, entry, the user "anna", bytes
    // received and bytes sent (always 0). Megabytes are decimal: 100 becomes "100000000".
    return begin + u"|00:10:00|10|" + cost + u'|' + entry + u"|anna|" +
           QString::number(megabytes * 1'000'000) + u"|0";
}

// An empty entry list sets onlyListedEntries to false, which makes the contract take every entry
// no other contract lists (the "Rest" contracts in these tests).
Contract listing(const QString& name, QStringList entries, int startDay = 1)
{
    Contract contract;
    contract.name = name;
    contract.billing.startDay = startDay;
    // Must come before the move below: after it, entries is a moved-from list and its emptiness no
    // longer says anything.
    contract.billing.onlyListedEntries = !entries.isEmpty();
    contract.billing.entries = std::move(entries);
    return contract;
}

} // namespace

// Each test with a _data slot runs once per row. QtTest calls init before each of those runs, so
// every row starts from an empty settings directory.
class TestContracts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oldSettingMigrated_data();
    void oldSettingMigrated();
    void migrationKeepsALaterFirstContract();
    void entryBelongsToOneContract_data();
    void entryBelongsToOneContract();
    void billsOnTheirStichtage_data();
    void billsOnTheirStichtage();
    void providerCount_data();
    void providerCount();
    void dailyBills_data();
    void dailyBills();
    void providerFigures_data();
    void providerFigures();
    void contractFreeMinutes_data();
    void contractFreeMinutes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Writes its sections under m_dir's path; both are replaced together in init.
    std::unique_ptr<SettingsStore> m_store;
};

void TestContracts::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->path());
}

void TestContracts::oldSettingMigrated_data()
{
    // Each "key=value" pair is split at its first '=', so values may hold bars, semicolons or
    // commas.
    QTest::addColumn<QStringList>("oldKeys"); // key=value
    QTest::addColumn<int>("startDay");
    QTest::addColumn<qint64>("costCents"); // -1: none
    QTest::addColumn<qint64>("volumeBytes");
    QTest::addColumn<int>("warning");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QStringList>("entries");

    // "Kostenlimit=25,00" reads as 2500 cents and "Volumenlimit=5000" as 5000 × 1,000,000 =
    // 5,000,000,000 bytes; "Auswahl=1" turns the listed entries on and "Verbindungsliste" gives
    // them split at each bar.
    QTest::newRow("every key") << QStringList{"Stichtag=15",
                                              "Kostenlimit=25,00",
                                              "Volumenlimit=5000",
                                              "Warnung=70",
                                              "Auswahl=1",
                                              "Verbindungsliste=Arcor|SIM2",
                                              "GewarntKosten=15.11.2026;1"}
                               << 15 << qint64(2500) << qint64(5'000'000'000) << 70 << true
                               << QStringList{"Arcor", "SIM2"};
    // The list may also come from the "Verbindungen" key. The keys not given take their defaults:
    // Stichtag 1, no cost or volume limit (-1) and warning at 80.
    QTest::newRow("older list form")
        << QStringList{"Auswahl=1", "Verbindungen=A|B"} << 1 << qint64(-1) << qint64(-1) << 80
        << true << QStringList{"A", "B"};
    // In C++ the stored value is "Netz\|Funk|C": a backslash keeps the bar inside a name, so only
    // the second bar splits, giving two entries.
    QTest::newRow("a name holding a bar")
        << QStringList{"Auswahl=1", "Verbindungsliste=Netz\\|Funk|C"} << 1 << qint64(-1)
        << qint64(-1) << 80 << true << QStringList{"Netz|Funk", "C"};
    // The 31st is accepted as a Stichtag as it stands. Without "Auswahl" the contract lists
    // nothing and is not restricted to entries.
    QTest::newRow("one key, the rest defaults") << QStringList{"Stichtag=31"} << 31 << qint64(-1)
                                                << qint64(-1) << 80 << false << QStringList{};
    // Only the two "Trennen" keys set the hang-up flags; check derives the expected flags from
    // whether those exact pairs are in the row.
    QTest::newRow("Verbindung trennen at both limits")
        << QStringList{"Kostenlimit=25,00", "KostenlimitTrennen=1", "Volumenlimit=5000",
                       "VolumenlimitTrennen=1"}
        << 1 << qint64(2500) << qint64(5'000'000'000) << 80 << false << QStringList{};
    // Values that do not read fall back to the defaults: Stichtag 40 gives 1, "abc" gives no cost
    // limit, and a warning of 0 gives 80.
    QTest::newRow("hand-edited values read as before")
        << QStringList{"Stichtag=40", "Kostenlimit=abc", "Warnung=0"} << 1 << qint64(-1)
        << qint64(-1) << 80 << false << QStringList{};
}

void TestContracts::oldSettingMigrated()
{
    QFETCH(QStringList, oldKeys);
    QFETCH(int, startDay);
    QFETCH(qint64, costCents);
    QFETCH(qint64, volumeBytes);
    QFETCH(int, warning);
    QFETCH(bool, listed);
    QFETCH(QStringList, entries);
    for (const QString& pair : oldKeys) {
        const qsizetype at = pair.indexOf(u'=');
        QVERIFY(m_store->setValue(applicationTitle(), kOld, pair.left(at), pair.mid(at + 1)));
    }
    // Applied three times with the same expectations: before the migration, after it through the
    // contract, and through the old reader.
    auto check = [&](const BillingSettings& read) {
        QCOMPARE(read.startDay, startDay);
        QCOMPARE(read.costLimitCents.value_or(-1), costCents);
        QCOMPARE(read.volumeLimitBytes.value_or(-1), volumeBytes);
        QCOMPARE(read.warningPercent, warning);
        QCOMPARE(read.onlyListedEntries, listed);
        QCOMPARE(read.entries, entries);
        QCOMPARE(read.hangUpAtCostLimit, oldKeys.contains("KostenlimitTrennen=1"));
        QCOMPARE(read.hangUpAtVolumeLimit, oldKeys.contains("VolumenlimitTrennen=1"));
    };
    // Before the first start after the update: one contract, read from the old section.
    std::vector<Contract> contracts = readContracts(*m_store);
    QCOMPARE(contracts.size(), size_t(1));
    check(contracts[0].billing);

    QVERIFY(migrateBillingToContracts(*m_store));
    contracts = readContracts(*m_store);
    QCOMPARE(contracts.size(), size_t(1));
    // The contract's name has a blank ("Vertrag 1"); its section name has none ("Vertrag1").
    QCOMPARE(contracts[0].name, QStringLiteral("Vertrag 1"));
    check(contracts[0].billing);
    // The old reader, as a downgraded program runs it, reads what it read before.
    check(readBillingSettings(*m_store));
    // The old section has as many keys as were written, so the migration has neither removed nor
    // added keys there.
    const QStringList oldNow = m_store->keys(applicationTitle(), kOld);
    QCOMPARE(oldNow.size(), oldKeys.size());
    for (const QString& pair : oldKeys) {
        const qsizetype at = pair.indexOf(u'=');
        QCOMPARE(m_store->value(applicationTitle(), kOld, pair.left(at), QString()),
                 pair.mid(at + 1));
        // Every key but the older list's form is in the contract as it was typed.
        if (pair.left(at) != u"Verbindungen") {
            QCOMPARE(m_store->value(applicationTitle(), QStringLiteral("Vertrag1"), pair.left(at),
                                    QString()),
                     pair.mid(at + 1));
        }
    }
}

void TestContracts::migrationKeepsALaterFirstContract()
{
    QVERIFY(m_store->setValue(applicationTitle(), kOld, QStringLiteral("Stichtag"),
                              QStringLiteral("15")));
    QVERIFY(migrateBillingToContracts(*m_store));
    // The user changes the contract; a later start must not copy the old section over it.
    QVERIFY(m_store->setValue(applicationTitle(), QStringLiteral("Vertrag1"),
                              QStringLiteral("Stichtag"), QStringLiteral("3")));
    // A second run finds Vertrag1 present and leaves it alone: the contract keeps the 3 typed by
    // the user, and the old section still gives 15.
    QVERIFY(migrateBillingToContracts(*m_store));
    QCOMPARE(readContracts(*m_store).at(0).billing.startDay, 3);
    QCOMPARE(readBillingSettings(*m_store).startDay, 15);

    // Nothing to copy: no section is made.
    init();
    QVERIFY(migrateBillingToContracts(*m_store));
    QVERIFY(m_store->sections(applicationTitle()).isEmpty());
}

void TestContracts::entryBelongsToOneContract_data()
{
    QTest::addColumn<bool>("withCatchAll");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("contract"); // -1: none

    // Contracts in these rows: Festnetz lists Arcor and T-Online, Mobil lists SIM2, T-Online and
    // "Netz|Funk", and an optional third contract, Rest, lists nothing.
    QTest::newRow("listed once") << true << "Arcor" << 0;
    // T-Online is listed by both contracts; the lower index, 0, wins.
    QTest::newRow("listed by two: the first") << true << "T-Online" << 0;
    QTest::newRow("second contract") << true << "SIM2" << 1;
    QTest::newRow("unlisted: the one taking all") << true << "Other" << 2;
    // Without a contract taking the rest, contractOf returns an empty optional, which the test
    // turns into -1.
    QTest::newRow("unlisted, none takes all") << false << "Other" << -1;
    // The entry is written with a different character in place of the bar, yet it still matches
    // Mobil's typed "Netz|Funk".
    QTest::newRow("name as the log keeps it") << false << QStringLiteral("Netz¦Funk") << 1;
    QTest::newRow("typed name with a bar") << false << "Netz|Funk" << 1;
}

void TestContracts::entryBelongsToOneContract()
{
    QFETCH(bool, withCatchAll);
    QFETCH(QString, entry);
    QFETCH(int, contract);
    std::vector<Contract> contracts{listing("Festnetz", {"Arcor", "T-Online"}),
                                    listing("Mobil", {"SIM2", "T-Online", "Netz|Funk"})};
    if (withCatchAll)
        contracts.push_back(listing("Rest", {}));
    // The index is into the vector passed in, so the order the contracts are listed in decides
    // ties.
    const auto found = contractOf(contracts, entry);
    QCOMPARE(found ? int(*found) : -1, contract);
}

void TestContracts::billsOnTheirStichtage_data()
{
    QTest::addColumn<int>("contract");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<qint64>("connections");
    QTest::addColumn<qint64>("connectionCents");
    QTest::addColumn<qint64>("totalCents");

    // Today 20.12.2026. Festnetz from the 1st: 01.12 (1,20) and 16.12 (0,40); 30.11 was the
    // period before. Mobil from the 15th: 15.12 (0,35) only, 14.12 was its period before; its own
    // base fee of 9,99 on top. Rest takes "Other", 18.12 (5,00).
    QTest::newRow("Festnetz, Stichtag 1")
        << 0 << QDate(2026, 12, 1) << qint64(2) << qint64(160) << qint64(160);
    // Total 35 + 999 = 1034 cents: the base fee "9,99", set on Mobil only, comes on top of its one
    // connection.
    QTest::newRow("Mobil, Stichtag 15, own base fee")
        << 1 << QDate(2026, 12, 15) << qint64(1) << qint64(35) << qint64(35 + 999);
    QTest::newRow("Rest, what no other lists")
        << 2 << QDate(2026, 12, 1) << qint64(1) << qint64(500) << qint64(500);
}

void TestContracts::billsOnTheirStichtage()
{
    QFETCH(int, contract);
    QFETCH(QDate, first);
    QFETCH(qint64, connections);
    QFETCH(qint64, connectionCents);
    QFETCH(qint64, totalCents);
    const LogTable table = LogTable::parse(logOf({
        timedRecord("30.11.2026, 10:00:00", "2,00 EUR", "Arcor", 0),
        timedRecord("01.12.2026, 10:00:00", "1,20 EUR", "Arcor", 0),
        timedRecord("14.12.2026, 10:00:00", "0,90 EUR", "SIM2", 0),
        timedRecord("15.12.2026, 10:00:00", "0,35 EUR", "SIM2", 0),
        timedRecord("16.12.2026, 10:00:00", "0,40 EUR", "Arcor", 0),
        timedRecord("18.12.2026, 10:00:00", "5,00 EUR", "Other", 0),
    }));
    // Mobil's Stichtag is the 15th. On the 20th its period began on the 15th, so the 0,90 of the
    // 14th falls into the period before.
    std::vector<Contract> contracts{listing("Festnetz", {"Arcor"}), listing("Mobil", {"SIM2"}, 15),
                                    listing("Rest", {})};
    contracts[1].baseFee = QStringLiteral("9,99");
    // The whole list is passed with the index: Rest needs the other contracts' lists to know that
    // "Other" is its own.
    const Bill bill = contractBill(&table, *m_store, contracts, size_t(contract),
                                   QDate(2026, 12, 20), Currency::EUR);
    QCOMPARE(bill.period.first, first);
    QCOMPARE(bill.connections, connections);
    QCOMPARE(bill.connectionCents(), connectionCents);
    QCOMPARE(bill.totalCents(), totalCents);
}

void TestContracts::providerCount_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("volume"); // MB
    QTest::addColumn<QDate>("today");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<qint64>("megabytes");

    // Metered in December: 02.12 1,00 / 100 MB, 10.12 2,00 / 200 MB, 15.12 0,50 / 50 MB, each
    // begun at 10:00; the provider shows 4,00 and 350 MB.
    const QDate today(2026, 12, 20);
    // Metered: 1,00 + 2,00 + 0,50 = 350 cents and 100 + 200 + 50 = 350 MB.
    QTest::newRow("no count: as metered") << ""
                                          << ""
                                          << "" << today << qint64(350) << qint64(350);
    // A count taken at 09:00 on the 10th replaces what began earlier; the 10:00 and 15th
    // connections are added: 400 + 200 + 50 = 650 cents, 350 + 200 + 50 = 600 MB.
    QTest::newRow("set mid-period: provider + after")
        << "10.12.2026, 09:00:00"
        << "4,00"
        << "350" << today << qint64(400 + 250) << qint64(350 + 250);
    // One second after the 10th's begin, that connection is already inside the provider's figure,
    // so only the 15th's 0,50 / 50 MB is added.
    QTest::newRow("set while the 10.12 one ran: it is in the figure")
        << "10.12.2026, 10:00:01"
        << "4,00"
        << "350" << today << qint64(400 + 50) << qint64(350 + 50);
    // A begin equal to the moment counts as after it, giving the same result as a count taken at
    // 09:00.
    QTest::newRow("set at a begin: that one comes after")
        << "10.12.2026, 10:00:00"
        << "4,00"
        << "350" << today << qint64(400 + 250) << qint64(350 + 250);
    // An empty amount leaves the money as metered (350); the volume count alone still replaces the
    // earlier volume: 350 + 200 + 50 MB.
    QTest::newRow("volume only: the money as metered")
        << "10.12.2026, 09:00:00"
        << ""
        << "350" << today << qint64(350) << qint64(350 + 250);
    QTest::newRow("amount only: the volume as metered")
        << "10.12.2026, 09:00:00"
        << "4,00"
        << "" << today << qint64(400 + 250) << qint64(350);
    // "0" is a figure, not an absence: 0 + 200 + 50 = 250 for both money and megabytes.
    QTest::newRow("a zero figure counts") << "10.12.2026, 09:00:00"
                                          << "0"
                                          << "0" << today << qint64(250) << qint64(250);
    // On the 5th of January the period starts on the 1st of January and holds no record; the
    // December count is not carried over, so both are 0.
    QTest::newRow("next period starts fresh")
        << "10.12.2026, 09:00:00"
        << "4,00"
        << "350" << QDate(2027, 1, 5) << qint64(0) << qint64(0);
    // A moment before the period's first day is ignored, leaving the metered figures.
    QTest::newRow("a count of the period before is not used")
        << "25.11.2026, 09:00:00"
        << "4,00"
        << "350" << today << qint64(350) << qint64(350);
    // A moment without a time of day does not read, so the count is ignored.
    QTest::newRow("a moment that does not read: no count")
        << "10.12.2026"
        << "4,00"
        << "350" << today << qint64(350) << qint64(350);
}

void TestContracts::providerCount()
{
    QFETCH(QString, moment);
    QFETCH(QString, amount);
    QFETCH(QString, volume);
    QFETCH(QDate, today);
    QFETCH(qint64, cents);
    QFETCH(qint64, megabytes);
    // The contract is written straight into Vertrag1 with its own name. Empty strings are stored
    // for figures a row leaves out.
    const QString section = QStringLiteral("Vertrag1");
    QVERIFY(m_store->setValues(applicationTitle(),
                               {{section, QStringLiteral("Name"), QStringLiteral("Handy")},
                                {section, QStringLiteral("AnbieterZeitpunkt"), moment},
                                {section, QStringLiteral("AnbieterBetrag"), amount},
                                {section, QStringLiteral("AnbieterVolumen"), volume}}));
    const LogTable table = LogTable::parse(logOf({
        timedRecord("02.12.2026, 10:00:00", "1,00 EUR", "SIM", 100),
        timedRecord("10.12.2026, 10:00:00", "2,00 EUR", "SIM", 200),
        timedRecord("15.12.2026, 10:00:00", "0,50 EUR", "SIM", 50),
    }));
    const std::vector<Contract> contracts = readContracts(*m_store);
    QCOMPARE(contracts.size(), size_t(1));
    QCOMPARE(contracts[0].name, QStringLiteral("Handy"));
    const Bill bill = contractBill(&table, *m_store, contracts, 0, today, Currency::EUR);
    QCOMPARE(bill.connectionCents(), cents);
    // Compared in bytes: 600 MB is 600,000,000.
    QCOMPARE(bill.volumeBytes, megabytes * 1'000'000);
}

void TestContracts::dailyBills_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<qint64>("cents");
    // The records of providerCount; the provider shows 4,00 at 10.12., 09:00. Before that day the
    // bill is as metered; from it on, 4,00 and what began after the moment.
    QTest::newRow("first day: nothing yet") << QDate(2026, 12, 1) << qint64(0);
    // On the 9th only the 2nd's 1,00 is in the bill.
    QTest::newRow("before the moment: metered") << QDate(2026, 12, 9) << qint64(100);
    // From the 10th on, the 4,00 taken at 09:00 replaces the 1,00 before it, and the connection
    // begun at 10:00 adds 2,00.
    QTest::newRow("the moment's day") << QDate(2026, 12, 10) << qint64(400 + 200);
    QTest::newRow("today: the bill of today") << QDate(2026, 12, 20) << qint64(400 + 200 + 50);
}

// The day-end bills that the chart's running total draws, from one reading of the log.
void TestContracts::dailyBills()
{
    QFETCH(QDate, day);
    QFETCH(qint64, cents);
    QVERIFY(m_store->setValues(
        applicationTitle(),
        {{QStringLiteral("Vertrag1"), QStringLiteral("AnbieterZeitpunkt"),
          QStringLiteral("10.12.2026, 09:00:00")},
         {QStringLiteral("Vertrag1"), QStringLiteral("AnbieterBetrag"), QStringLiteral("4,00")}}));
    const LogTable table = LogTable::parse(logOf({
        timedRecord("02.12.2026, 10:00:00", "1,00 EUR", "SIM", 100),
        timedRecord("10.12.2026, 10:00:00", "2,00 EUR", "SIM", 200),
        timedRecord("15.12.2026, 10:00:00", "0,50 EUR", "SIM", 50),
    }));
    const std::vector<Contract> contracts = readContracts(*m_store);
    const QDate today(2026, 12, 20);
    // One bill per day, from the period's first day through today inclusive: the 1st to the 20th
    // gives 20.
    const std::vector<Bill> bills =
        contractDailyBills(table, *m_store, contracts, 0, today, Currency::EUR);
    QCOMPARE(bills.size(), size_t(20));
    // Index = days since the 1st; for the 9th that is 8.
    const Bill& bill = bills.at(size_t(QDate(2026, 12, 1).daysTo(day)));
    QCOMPARE(bill.connectionCents(), cents);
    // The last day's bill must agree with the bill contractBill computes for today.
    QCOMPARE(bills.back().connectionCents(),
             contractBill(&table, *m_store, contracts, 0, today, Currency::EUR).connectionCents());
}

void TestContracts::providerFigures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents"); // -1: does not read
    QTest::addColumn<qint64>("megabytes");

    // Amounts are in whole units with optional comma cents, volumes in whole decimal megabytes. An
    // empty text, a negative number or words give no value (-1).
    QTest::newRow("zero") << "0" << qint64(0) << qint64(0);
    QTest::newRow("whole") << "12" << qint64(1200) << qint64(12);
    // "12,34" reads as 1234 cents, but it is no volume, since volumes take whole megabytes only.
    QTest::newRow("with cents") << "12,34" << qint64(1234) << qint64(-1);
    // Blanks around the number are ignored: " 7 " gives 700 cents and 7 MB.
    QTest::newRow("blanks around") << " 7 " << qint64(700) << qint64(7);
    QTest::newRow("empty") << "" << qint64(-1) << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1) << qint64(-1);
    QTest::newRow("words") << "abc" << qint64(-1) << qint64(-1);
}

void TestContracts::providerFigures()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QFETCH(qint64, megabytes);
    QCOMPARE(readProviderAmount(text).value_or(-1), cents);
    // -1 in the data means no volume; any other figure is converted to bytes, 12 MB giving
    // 12,000,000.
    QCOMPARE(readProviderVolume(text).value_or(-1), megabytes < 0 ? -1 : megabytes * 1'000'000);
}

void TestContracts::contractFreeMinutes_data()
{
    QTest::addColumn<QString>("tariffMinutes");
    QTest::addColumn<QString>("contractMinutes");
    QTest::addColumn<QString>("providerMoment"); // with 2,00 EUR
    QTest::addColumn<qint64>("creditCents");
    QTest::addColumn<qint64>("contractCreditCents");
    QTest::addColumn<qint64>("contractMinutesUsed");
    QTest::addColumn<qint64>("totalCents");

    // Stichtag 15, today 20.12.2026: 16.12 ten minutes for 1,20 and 18.12 ten for 0,60 count;
    // 14.12 (3,00) was the period before and uses none. The contract's minutes take what the
    // tariff's left charged, in log order, at each connection's own price per second.
    QTest::newRow("none") << "0"
                          << "0"
                          << "" << qint64(0) << qint64(0) << qint64(0) << qint64(180);
    // The first connection costs 12 cents a minute, the second 6. Fifteen contract minutes cover
    // the first 10 minutes (120 cents) and 5 of the second (30 cents): 150 credit, 180 − 150 = 30
    // to pay.
    QTest::newRow("the contract's: all of the first, half of the second")
        << "0"
        << "15"
        << "" << qint64(120 + 30) << qint64(150) << qint64(15) << qint64(30);
    // The tariff's 5 minutes take half of the first connection (60). The contract's 10 then take
    // its other 5 (60) and 5 of the second (30): 90 for the contract, 150 in all.
    QTest::newRow("after the tariff's five")
        << "5"
        << "10"
        << "" << qint64(60 + 60 + 30) << qint64(60 + 30) << qint64(10) << qint64(30);
    // 60 minutes exceed the 20 used, so the used seconds stop at 20 × 60 and the credit equals the
    // whole 180.
    QTest::newRow("more than used: the whole cost")
        << "0"
        << "60"
        << "" << qint64(180) << qint64(180) << qint64(20) << qint64(0);
    // A count of minutes that does not read gives the contract no minutes, as "0" does.
    QTest::newRow("a text that does not read is none")
        << "0"
        << "zehn"
        << "" << qint64(0) << qint64(0) << qint64(0) << qint64(180);
    // The provider's 2,00 are net of free minutes: only 18.12 draws on them.
    QTest::newRow("with the provider's amount: what came after")
        << "0"
        << "15"
        << "17.12.2026, 09:00:00" << qint64(60) << qint64(60) << qint64(10)
        << qint64(200 + 60 - 60);
}

void TestContracts::contractFreeMinutes()
{
    QFETCH(QString, tariffMinutes);
    QFETCH(QString, contractMinutes);
    QFETCH(QString, providerMoment);
    QFETCH(qint64, creditCents);
    QFETCH(qint64, contractCreditCents);
    QFETCH(qint64, contractMinutesUsed);
    QFETCH(qint64, totalCents);
    const QString section = QStringLiteral("Vertrag1");
    // The tariff's free minutes go into the "<Standardtarif>1" section under the same key
    // "Freiminuten" as the contract's.
    QList<SettingsValue> values{
        {section, QStringLiteral("Stichtag"), QStringLiteral("15")},
        {section, QStringLiteral("Freiminuten"), contractMinutes},
        {QStringLiteral("<Standardtarif>1"), QStringLiteral("Freiminuten"), tariffMinutes}};
    // The provider's count is written only for rows that give a moment; its amount is always 2,00.
    if (!providerMoment.isEmpty()) {
        values.append({section, QStringLiteral("AnbieterZeitpunkt"), providerMoment});
        values.append({section, QStringLiteral("AnbieterBetrag"), QStringLiteral("2,00")});
    }
    QVERIFY(m_store->setValues(applicationTitle(), values));
    const LogTable table = LogTable::parse(logOf({
        timedRecord("14.12.2026, 10:00:00", "3,00 EUR", "SIM", 0),
        timedRecord("16.12.2026, 10:00:00", "1,20 EUR", "SIM", 0),
        timedRecord("18.12.2026, 10:00:00", "0,60 EUR", "SIM", 0),
    }));
    const std::vector<Contract> contracts = readContracts(*m_store);
    const Bill bill =
        contractBill(&table, *m_store, contracts, 0, QDate(2026, 12, 20), Currency::EUR);
    // freeCreditCents holds the credit from both the tariff's and the contract's minutes;
    // contractFreeCredit holds the contract's part only.
    QCOMPARE(bill.freeCreditCents(), creditCents);
    QCOMPARE(bill.contractFreeCredit.cents(Currency::EUR), contractCreditCents);
    QCOMPARE(bill.contractFreeSecondsUsed, contractMinutesUsed * 60);
    QCOMPARE(bill.totalCents(), totalCents);
}

// Creates no application object; the tests need only the store and the parsed log.
QTEST_APPLESS_MAIN(TestContracts)
#include "test_contracts.moc"
