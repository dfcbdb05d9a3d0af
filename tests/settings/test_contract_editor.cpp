// SPDX-License-Identifier: GPL-3.0-or-later
// The options tab "Abrechnung" as the editor of several contracts: an old file opened (copied into
// the first contract, nothing lost), fields stored per contract and read back by the program's
// reader, contract 1 also written into "Abrechnung" for an older program, an entry that cannot
// be in two contracts, bad values refused with the file untouched, deleting with renumbering,
// the "Verbindung trennen" ticks per contract and the provider's count.

#include "common/app_info.h"
#include "common/message_box.h"
#include "manual_clock.h"
#include "settings/billing_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Section = QMap<QString, QString>;

// The section of the single setting. The editor writes contract 1's values into it as well, and
// readBillingSettings reads it.
const QString kBilling = QStringLiteral("Abrechnung");
// The moment the tests' clock stands at, in the form the settings keep it.
const QDateTime kNow(QDate(2026, 12, 15), QTime(14, 5, 33));
// The text form the page stores in "AnbieterZeitpunkt" for kNow; providerCount expects it when the
// moment is left at the clock's now.
const QString kNowText = QStringLiteral("15.12.2026, 14:05:33");

// "Key=Value" pairs into a section.
QList<SettingsValue> valuesOf(const QString& section, const QStringList& pairs)
{
    QList<SettingsValue> values;
    for (const QString& pair : pairs) {
        // The split is at the first '=', so a value may itself hold '='. A pair with no '=' gives
        // -1, and left(-1) and mid(0) both return the whole pair as key and value.
        const qsizetype at = pair.indexOf(u'=');
        values.append({section, pair.left(at), pair.mid(at + 1)});
    }
    return values;
}

Section sectionOf(const SettingsStore& store, const QString& section)
{
    // The whole section is gathered into one map so that a single QCOMPARE checks every key and
    // value at once.
    Section values;
    for (const QString& key : store.keys(applicationTitle(), section))
        values[key] = store.value(applicationTitle(), section, key, {});
    return values;
}

QByteArray fileOf(const SettingsStore& store)
{
    // The raw bytes prove that a refused edit left the file byte for byte as it was. An unreadable
    // or absent file gives an empty array, so two absent files compare equal.
    QFile file(store.filePath(applicationTitle()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two contracts as a user of two SIM cards has them; "Abrechnung" holds the first as written.
void writeTwoContracts(const SettingsStore& store, bool firstTakesAll = false)
{
    // With firstTakesAll, contract 1 and "Abrechnung" get "Auswahl=0" instead of a listed choice.
    // entryInOneContractOnly uses this to make contract 2 unable to choose all connections.
    QList<SettingsValue> values =
        valuesOf("Vertrag1", {"Name=Privat", "Stichtag=1", "Kostenlimit=20,00",
                              firstTakesAll ? "Auswahl=0" : "Auswahl=1", "Verbindungsliste=Arcor"});
    // Contract 2 carries a "GewarntKosten" key so the tests can see that editing contract 1 leaves
    // every key of contract 2 as it was.
    values += valuesOf("Vertrag2", {"Name=Dienst", "Stichtag=15", "Auswahl=1",
                                    "Verbindungsliste=T-Online", "GewarntKosten=15.11.2026;1"});
    // "Abrechnung" repeats contract 1's keys without its name, in the form the editor keeps it for
    // contract 1.
    values +=
        valuesOf(kBilling, {"Stichtag=1", "Kostenlimit=20,00",
                            firstTakesAll ? "Auswahl=0" : "Auswahl=1", "Verbindungsliste=Arcor"});
    // A failing QVERIFY returns only from this helper, so the calling test goes on running after
    // the failure is recorded.
    QVERIFY(store.setValues(applicationTitle(), values));
}

template <typename T> T* child(const QWidget& page, const char* name)
{
    auto* found = page.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

void showContract(BillingOptions& page, int number)
{
    // Numbers are 1-based and the combo box index is 0-based. setCurrentIndex does not emit
    // activated, so the signal is emitted by hand to make the page switch to the chosen contract.
    page.contractList()->setCurrentIndex(number - 1);
    emit page.contractList()->activated(number - 1);
}

void type(QLineEdit* edit, const QString& text)
{
    // Same as a finished edit by the user: setText does not emit editingFinished, so the signal is
    // emitted after it.
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

// Tests of the contract editor page. Each test function gets a fresh temporary directory and
// store, and every page is given the fixed clock.
class TestContractEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oldFileOpened_data();
    void oldFileOpened();
    void fieldStored_data();
    void fieldStored();
    void twoContractsReadBack();
    void hangUpTicksPerContract_data();
    void hangUpTicksPerContract();
    void entryInOneContractOnly_data();
    void entryInOneContractOnly();
    void deleteRenumbers_data();
    void deleteRenumbers();
    void providerCount_data();
    void providerCount();
    void keyboardOrderAndBuddies();

private:
    // The directory and store are remade in init() for every test function. The store is declared
    // after the directory, so it is destroyed first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    // Pages take this clock as "now", both for the provider moment they show by default and for
    // refusing a moment that lies ahead of it.
    ManualClock m_clock{kNow};
};

void TestContractEditor::initTestCase()
{
    // Keeps message boxes from blocking. Messages are only recorded, and setNextAnswer supplies
    // the answer to a question.
    MessageBox::setUnattended(true);
}

void TestContractEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->path());
}

void TestContractEditor::cleanup()
{
    // Drains messages a failed test left recorded, so they are not counted in the next one.
    MessageBox::takeShown();
}

void TestContractEditor::oldFileOpened_data()
{
    QTest::addColumn<QStringList>("billing");  // "Abrechnung" as an older program left it
    QTest::addColumn<QStringList>("contract"); // "Vertrag1", where a copy was made already
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QString>("costShown");
    QTest::addColumn<bool>("hangUpCost");
    QTest::addColumn<bool>("hangUpVolume");
    QTest::addColumn<QStringList>("entries"); // empty: all connections count

    // "T\\|Net" puts a backslash before the pipe in the file, so the pipe stays inside one entry
    // and reads back as "T|Net". "KostenlimitTrennen=1" is expected as a ticked cost box, and the
    // other box stays unticked.
    QTest::newRow("limits, ticks and list")
        << QStringList{"Stichtag=15",
                       "Kostenlimit=25,50",
                       "Volumenlimit=500",
                       "Warnung=90",
                       "Auswahl=1",
                       "Verbindungsliste=Arcor|T\\|Net",
                       "KostenlimitTrennen=1",
                       "GewarntKosten=15.11.2026;1"}
        << QStringList{} << 15 << "25,50" << true << false << QStringList{"Arcor", "T|Net"};
    // The list under "Verbindungen" is still read as the entries. With no Stichtag the start day
    // shows as 1, and the cost field stays empty.
    QTest::newRow("the older list form")
        << QStringList{"Auswahl=1", "Verbindungen=Arcor|T-Online"} << QStringList{} << 1 << ""
        << false << false << QStringList{"Arcor", "T-Online"};
    // With nothing set, the page still shows a contract named "Vertrag 1" with day 1, yet no
    // "Vertrag1" section is written (checked below).
    QTest::newRow("nothing set") << QStringList{} << QStringList{} << 1 << "" << false << false
                                 << QStringList{};
    // Copied before the ticks had their place in the contract: they are read where they were.
    QTest::newRow("ticks only in Abrechnung")
        << QStringList{"Stichtag=3", "VolumenlimitTrennen=1"}
        << QStringList{"Name=Vertrag 1", "Stichtag=3"} << 3 << "" << false << true << QStringList{};
}

void TestContractEditor::oldFileOpened()
{
    QFETCH(QStringList, billing);
    QFETCH(QStringList, contract);
    QFETCH(int, startDay);
    QFETCH(QString, costShown);
    QFETCH(bool, hangUpCost);
    QFETCH(bool, hangUpVolume);
    QFETCH(QStringList, entries);
    // The old section, and a "Vertrag1" section where the row gives one, are in the file before
    // the page is opened.
    QVERIFY(m_store->setValues(applicationTitle(),
                               valuesOf(kBilling, billing) + valuesOf("Vertrag1", contract)));
    // A snapshot to prove that loading the page changes nothing in "Abrechnung".
    const Section before = sectionOf(*m_store, kBilling);

    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();

    QCOMPARE(sectionOf(*m_store, kBilling), before);
    if (!billing.isEmpty()) {
        // Every key of the old section lives on in the first contract.
        const Section first = sectionOf(*m_store, "Vertrag1");
        QCOMPARE(first.value("Name"), "Vertrag 1");
        // "Verbindungen" is left out of the check, and a row that already had a "Vertrag1" section
        // skips the key check entirely.
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() != "Verbindungen" && contract.isEmpty())
                QCOMPARE(first.value(it.key()), it.value());
        }
    } else {
        // With no old keys, loading writes no contract section at all.
        QVERIFY(!m_store->sections(applicationTitle()).contains("Vertrag1"));
    }
    // One contract: the page reads as the single setting always did.
    QCOMPARE(page.contractList()->count(), 1);
    QCOMPARE(page.contractList()->currentText(), "Vertrag 1");
    QCOMPARE(page.field(ContractField::Name)->text(), "Vertrag 1");
    QCOMPARE(page.field(BillingField::StartDay)->text(), QString::number(startDay));
    QCOMPARE(page.field(BillingField::CostLimit)->text(), costShown);
    QCOMPARE(page.hangUpBox(BillingField::CostLimit)->isChecked(), hangUpCost);
    QCOMPARE(page.hangUpBox(BillingField::VolumeLimit)->isChecked(), hangUpVolume);
    QCOMPARE(page.listedConnections()->isChecked(), !entries.isEmpty());

    // The program's reader must agree with the page. In the last row the ticks come from
    // "Abrechnung", since the contract section does not hold them.
    const std::vector<Contract> read = readContracts(*m_store);
    QCOMPARE(read.size(), std::size_t(1));
    QCOMPARE(read[0].billing.startDay, startDay);
    QCOMPARE(read[0].billing.hangUpAtCostLimit, hangUpCost);
    QCOMPARE(read[0].billing.hangUpAtVolumeLimit, hangUpVolume);
    QCOMPARE(read[0].billing.entries, entries);
}

void TestContractEditor::fieldStored_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");  // "refused": a message, and the file as it was
    QTest::addColumn<QString>("billing"); // in "Abrechnung" after; "-" for no such key

    // Converts the enum to the int column, so each row below fits on one call.
    const auto row = [](const char* name, int number, ContractField field, const char* typed,
                        const char* key, const char* stored, const char* billing) {
        QTest::newRow(name) << number << int(field) << typed << key << stored << billing;
    };
    const char* refused = "refused";
    // An edit of contract 1 is also written into "Abrechnung", while an edit of contract 2 leaves
    // it at contract 1's values ("20,00", "1").
    row("contract 1, cost limit, also in Abrechnung", 1, ContractField::CostLimit, "30,00",
        "Kostenlimit", "30,00", "30,00");
    row("contract 2, cost limit, not in Abrechnung", 2, ContractField::CostLimit, "12,50",
        "Kostenlimit", "12,50", "20,00");
    row("contract 2, Stichtag", 2, ContractField::StartDay, "28", "Stichtag", "28", "1");
    row("contract 1, volume limit 5 GB", 1, ContractField::VolumeLimit, "5 GB", "Volumenlimit",
        "5000", "5000");
    // Keys such as the base fee, included volume and free minutes never appear in "Abrechnung",
    // hence "-".
    row("contract 2, base fee", 2, ContractField::BaseFee, "8,00", "Grundgebühr", "8,00", "-");
    row("contract 2, included volume 2 GB", 2, ContractField::IncludedVolume, "2 GB",
        "Inklusivvolumen", "2000", "-");
    row("contract 1, free minutes", 1, ContractField::FreeMinutes, "120", "Freiminuten", "120",
        "-");
    // Surrounding spaces are trimmed before the name is stored.
    row("contract 2, renamed", 2, ContractField::Name, "  Firma  ", "Name", "Firma", "-");
    // Emptying a limit stores an empty value, which is not the same as "-" for an absent key. It
    // is written the same way into "Abrechnung".
    row("contract 1, limit emptied", 1, ContractField::CostLimit, "", "Kostenlimit", "", "");
    // Each refused row expects one message and an unchanged file: a day of 32, a 0 % warning, five
    // decimals, a negative amount, a fraction of a MB, a blank or two-line name, the other
    // contract's name, and text where a number belongs.
    row("Stichtag 32", 2, ContractField::StartDay, "32", "Stichtag", refused, "1");
    row("warning 0 %", 1, ContractField::WarningPercent, "0", "Warnung", refused, "-");
    row("base fee with five decimals", 2, ContractField::BaseFee, "8,00001", "Grundgebühr", refused,
        "-");
    row("negative base fee", 2, ContractField::BaseFee, "-8", "Grundgebühr", refused, "-");
    row("included volume 1,5 MB", 2, ContractField::IncludedVolume, "1,5 MB", "Inklusivvolumen",
        refused, "-");
    row("free minutes -5", 1, ContractField::FreeMinutes, "-5", "Freiminuten", refused, "-");
    row("empty name", 1, ContractField::Name, " ", "Name", refused, "-");
    row("the other contract's name", 2, ContractField::Name, "Privat", "Name", refused, "-");
    row("name on two lines", 2, ContractField::Name, "Dienst\nalt", "Name", refused, "-");
    row("provider's volume as text", 1, ContractField::ProviderVolume, "viel", "AnbieterVolumen",
        refused, "-");
    row("provider's amount below 0", 2, ContractField::ProviderAmount, "-1,00", "AnbieterBetrag",
        refused, "-");
}

void TestContractEditor::fieldStored()
{
    QFETCH(int, number);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, billing);
    writeTwoContracts(*m_store);
    const QString section = QStringLiteral("Vertrag%1").arg(number);
    // 3 - number turns 1 into 2 and 2 into 1, naming the contract that is not edited.
    const QString other = QStringLiteral("Vertrag%1").arg(3 - number);
    const Section otherBefore = sectionOf(*m_store, other);
    const QByteArray fileBefore = fileOf(*m_store);

    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    showContract(page, number);
    type(page.field(ContractField(field)), typed);

    const bool isRefused = stored == "refused";
    QCOMPARE(MessageBox::takeShown().size(), isRefused ? 1 : 0);
    if (isRefused) {
        // The refusal must leave the file byte for byte as it was. The return skips the
        // stored-value checks, which do not apply.
        QCOMPARE(fileOf(*m_store), fileBefore);
        return;
    }
    // The "-" default tells an absent key apart from a key stored empty.
    QCOMPARE(m_store->value(applicationTitle(), section, key, "-"), stored);
    QCOMPARE(m_store->value(applicationTitle(), kBilling, key, "-"), billing);
    QCOMPARE(sectionOf(*m_store, other), otherBefore);
    // Opened again, the field shows what was stored.
    BillingOptions again(*m_store, nullptr, &m_clock);
    again.load();
    showContract(again, number);
    // The expected text: GB volumes come back as the stored MB number ("2 GB" gives "2000", "5 GB"
    // gives "5000"), and anything else comes back trimmed, so "  Firma  " shows "Firma".
    QCOMPARE(again.field(ContractField(field))->text(), typed.trimmed() == "2 GB" ? "2000"
                                                        : typed == "5 GB"         ? "5000"
                                                                          : typed.trimmed());
}

// Both contracts edited on the page, then read as the bill and --check-budget read them.
void TestContractEditor::twoContractsReadBack()
{
    // The store starts empty, so the page opens with one contract named "Vertrag 1".
    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    page.setEntries({"Arcor", "T-Online"});
    type(page.field(ContractField::Name), "Privat");
    type(page.field(BillingField::CostLimit), "25,00");
    // Listed connections are chosen and "Arcor" is ticked while contract 1 is shown, so both
    // belong to contract 1.
    page.listedConnections()->click();
    page.entryList()->item(0)->setCheckState(Qt::Checked);
    // The new-contract button adds contract 2, selects it (index 1) and names it "Vertrag 2" until
    // it is renamed.
    page.findChild<QPushButton*>("cmdVertragNeu")->click();
    QCOMPARE(page.contractList()->count(), 2);
    QCOMPARE(page.contractList()->currentIndex(), 1);
    QCOMPARE(page.field(ContractField::Name)->text(), "Vertrag 2");
    type(page.field(ContractField::Name), "Dienst");
    type(page.field(BillingField::StartDay), "15");
    // "3 GB" is read back as 3'000'000'000 bytes and "1000" as 1'000'000'000, so a GB is 1000 MB
    // and an MB is 10^6 bytes.
    type(page.field(BillingField::VolumeLimit), "3 GB");
    type(page.field(ContractField::BaseFee), "9,99");
    type(page.field(ContractField::IncludedVolume), "1000");
    // Item 1 is "T-Online", ticked while contract 2 is shown.
    page.entryList()->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(MessageBox::takeShown().size(), 0);

    const std::vector<Contract> read = readContracts(*m_store);
    QCOMPARE(read.size(), std::size_t(2));
    QCOMPARE(read[0].name, "Privat");
    QCOMPARE(read[0].billing.startDay, 1);
    // "25,00" is read as 2500 cents.
    QCOMPARE(read[0].billing.costLimitCents, 2500);
    QCOMPARE(read[0].billing.entries, QStringList{"Arcor"});
    QCOMPARE(read[1].name, "Dienst");
    QCOMPARE(read[1].billing.startDay, 15);
    QCOMPARE(read[1].billing.volumeLimitBytes, qint64(3'000'000'000));
    QCOMPARE(read[1].baseFee, "9,99");
    QCOMPARE(read[1].includedVolumeBytes, qint64(1'000'000'000));
    QVERIFY(read[1].billing.onlyListedEntries);
    QCOMPARE(read[1].billing.entries, QStringList{"T-Online"});
    // contractOf gives the 0-based contract that lists an entry. "Freenet" is in neither list and
    // both contracts count only listed entries, so it has none.
    QCOMPARE(contractOf(read, "Arcor"), std::size_t(0));
    QCOMPARE(contractOf(read, "T-Online"), std::size_t(1));
    QCOMPARE(contractOf(read, "Freenet"), std::nullopt);
    // The older program reads the first contract from "Abrechnung".
    const BillingSettings older = readBillingSettings(*m_store);
    QCOMPARE(older.costLimitCents, 2500);
    QCOMPARE(older.entries, QStringList{"Arcor"});
}

void TestContractEditor::hangUpTicksPerContract_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("volumeBox");
    QTest::addColumn<QString>("billingCost"); // "KostenlimitTrennen" in "Abrechnung" after
    QTest::addColumn<QString>("billingVolume");
    // Only a tick in contract 1 reaches "Abrechnung"; "-" means the key is absent there.
    QTest::newRow("cost limit of contract 1") << 1 << false << "1"
                                              << "-";
    QTest::newRow("volume limit of contract 1") << 1 << true << "-"
                                                << "1";
    QTest::newRow("cost limit of contract 2") << 2 << false << "-"
                                              << "-";
    QTest::newRow("volume limit of contract 2") << 2 << true << "-"
                                                << "-";
}

void TestContractEditor::hangUpTicksPerContract()
{
    QFETCH(int, number);
    QFETCH(bool, volumeBox);
    QFETCH(QString, billingCost);
    QFETCH(QString, billingVolume);
    writeTwoContracts(*m_store);
    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    showContract(page, number);
    // The file has no hang-up keys, so this click ticks the box for the shown contract only.
    page.hangUpBox(volumeBox ? BillingField::VolumeLimit : BillingField::CostLimit)->click();

    const std::vector<Contract> read = readContracts(*m_store);
    for (std::size_t at = 0; at < read.size(); ++at) {
        // at is 0-based and number is 1-based, hence the + 1.
        const bool ticked = int(at) + 1 == number;
        QCOMPARE(read[at].billing.hangUpAtCostLimit, ticked && !volumeBox);
        QCOMPARE(read[at].billing.hangUpAtVolumeLimit, ticked && volumeBox);
    }
    QCOMPARE(m_store->value(applicationTitle(), kBilling, "KostenlimitTrennen", "-"), billingCost);
    QCOMPARE(m_store->value(applicationTitle(), kBilling, "VolumenlimitTrennen", "-"),
             billingVolume);
    // The other contract shows its own box unticked.
    showContract(page, 3 - number);
    QVERIFY(!page.hangUpBox(volumeBox ? BillingField::VolumeLimit : BillingField::CostLimit)
                 ->isChecked());
}

void TestContractEditor::entryInOneContractOnly_data()
{
    QTest::addColumn<bool>("firstTakesAll");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("entry"); // ticked; empty: "Alle Verbindungen zählen" chosen
    QTest::addColumn<QString>("list");  // "Verbindungsliste" of the contract after; "refused"
    QTest::addColumn<int>("owner");     // contractOf the entry after, 0 for none

    // "Freenet" is in no contract, so it is added to contract 2's list after "T-Online".
    QTest::newRow("a free entry into contract 2") << false << 2 << "Freenet"
                                                  << "T-Online|Freenet" << 2;
    QTest::newRow("contract 1's entry into contract 2") << false << 2 << "Arcor"
                                                        << "refused" << 1;
    QTest::newRow("contract 2's entry into contract 1") << false << 1 << "T-Online"
                                                        << "refused" << 2;
    QTest::newRow("contract 2 takes the rest") << false << 2 << ""
                                               << "T-Online" << 0;
    // Contract 1 already counts all connections, so contract 2 choosing all is expected to be
    // refused. Owner 0 skips the owner check.
    QTest::newRow("contract 1 takes the rest already") << true << 2 << ""
                                                       << "refused" << 0;
}

void TestContractEditor::entryInOneContractOnly()
{
    QFETCH(bool, firstTakesAll);
    QFETCH(int, number);
    QFETCH(QString, entry);
    QFETCH(QString, list);
    QFETCH(int, owner);
    writeTwoContracts(*m_store, firstTakesAll);
    const QByteArray fileBefore = fileOf(*m_store);
    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    page.setEntries({"Arcor", "T-Online", "Freenet"});
    showContract(page, number);

    if (entry.isEmpty()) {
        page.allConnections()->click();
    } else {
        const QList<QListWidgetItem*> found =
            page.entryList()->findItems(entry, Qt::MatchStartsWith);
        QCOMPARE(found.size(), 1);
        // An entry of the other contract says whose it is and cannot be ticked.
        QCOMPARE(bool(found[0]->flags() & Qt::ItemIsEnabled), list != "refused");
        if (list == "refused") {
            const QString otherName = number == 1 ? "Dienst" : "Privat";
            QCOMPARE(found[0]->text(), entry + " (im Vertrag „" + otherName + "“)");
        }
        // setCheckState works on a disabled item too, so the page's refusal is what must undo the
        // tick (checked below).
        found[0]->setCheckState(Qt::Checked);
    }

    const QString section = QStringLiteral("Vertrag%1").arg(number);
    if (list == "refused") {
        QCOMPARE(MessageBox::takeShown().size(), 1);
        QCOMPARE(fileOf(*m_store), fileBefore);
        // A refused "all" leaves the listed choice checked, and a refused tick leaves the entry
        // unchecked.
        QVERIFY(entry.isEmpty()
                    ? page.listedConnections()->isChecked()
                    : page.entryList()->findItems(entry, Qt::MatchStartsWith)[0]->checkState() ==
                          Qt::Unchecked);
    } else {
        QCOMPARE(MessageBox::takeShown().size(), 0);
        // The "-" default would show up if the list key were never written.
        QCOMPARE(m_store->value(applicationTitle(), section, "Verbindungsliste", "-"), list);
    }
    // owner is 1-based, and contractOf returns a 0-based index.
    if (owner > 0) {
        QCOMPARE(contractOf(readContracts(*m_store), entry), std::size_t(owner - 1));
    } else if (!firstTakesAll) {
        // Chosen "all", contract 2 has every entry no contract lists.
        QCOMPARE(contractOf(readContracts(*m_store), "Freenet"), std::size_t(1));
        QCOMPARE(contractOf(readContracts(*m_store), "Arcor"), std::size_t(0));
    }
}

void TestContractEditor::deleteRenumbers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("names"); // after; empty: refused
    QTest::addColumn<QString>("billingStartDay");
    QTest::addColumn<QString>("billingLimit");

    // Deleting the first contract makes B first, so "Abrechnung" takes B's start day and loses the
    // cost limit.
    QTest::newRow("first of three") << 3 << 1 << QStringList{"B", "C"} << "10"
                                    << "-";
    QTest::newRow("middle of three") << 3 << 2 << QStringList{"A", "C"} << "1"
                                     << "30,00";
    QTest::newRow("last of three") << 3 << 3 << QStringList{"A", "B"} << "1"
                                   << "30,00";
    QTest::newRow("first of two, the second becomes Abrechnung")
        << 2 << 1 << QStringList{"B"} << "10"
        << "-";
    QTest::newRow("the only one") << 1 << 1 << QStringList{} << "1"
                                  << "30,00";
}

void TestContractEditor::deleteRenumbers()
{
    QFETCH(int, count);
    QFETCH(int, deleted);
    QFETCH(QStringList, names);
    QFETCH(QString, billingStartDay);
    QFETCH(QString, billingLimit);
    // Contracts A, B and C get start days 1, 10 and 20. Only contract 1 has "Kostenlimit=30,00",
    // matching "Abrechnung". Contract 3 carries extra keys so its move can be checked key by key.
    const QStringList all{"A", "B", "C"};
    const QStringList days{"1", "10", "20"};
    QList<SettingsValue> values = valuesOf(kBilling, {"Stichtag=1", "Kostenlimit=30,00"});
    for (int number = 1; number <= count; ++number) {
        QStringList keys{"Name=" + all[number - 1], "Stichtag=" + days[number - 1]};
        if (number == 1)
            keys << "Kostenlimit=30,00";
        if (number == 3)
            keys << "GewarntVolumen=20.12.2026;1"
                 << "Grundgebühr=5,00";
        values += valuesOf(QStringLiteral("Vertrag%1").arg(number), keys);
    }
    QVERIFY(m_store->setValues(applicationTitle(), values));
    // A snapshot of contract 3, compared with "Vertrag2" after a deletion below it.
    const Section third = sectionOf(*m_store, "Vertrag3");
    const QByteArray fileBefore = fileOf(*m_store);

    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    showContract(page, deleted);
    // Answers yes to the confirmation question before the delete button is clicked.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    page.findChild<QPushButton*>("cmdVertragLoeschen")->click();

    if (names.isEmpty()) {
        // The only contract cannot be deleted: one message, no question, and the file unchanged.
        QCOMPARE(MessageBox::takeShown().size(), 1); // the refusal, no question
        QCOMPARE(fileOf(*m_store), fileBefore);
        QCOMPARE(page.contractList()->count(), 1);
        return;
    }
    QCOMPARE(MessageBox::takeShown().size(), 1); // the question
    QStringList read;
    for (const Contract& contract : readContracts(*m_store))
        read << contract.name;
    QCOMPARE(read, names);
    // After renumbering, the highest number is gone: deleting one of three leaves no "Vertrag3".
    QVERIFY(
        !m_store->sections(applicationTitle()).contains(QStringLiteral("Vertrag%1").arg(count)));
    QCOMPARE(page.contractList()->count(), names.size());
    // The moved contract keeps every key, its warnings given among them.
    if (count == 3 && deleted < 3)
        QCOMPARE(sectionOf(*m_store, "Vertrag2"), third);
    // "Abrechnung" follows the new first contract. Deleting A makes B first, so the day becomes
    // "10" and "Kostenlimit" is removed, since B has none.
    QCOMPARE(m_store->value(applicationTitle(), kBilling, "Stichtag", "-"), billingStartDay);
    QCOMPARE(m_store->value(applicationTitle(), kBilling, "Kostenlimit", "-"), billingLimit);
}

void TestContractEditor::providerCount_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("momentOffset"); // seconds from the clock's now to the moment entered
    QTest::addColumn<QString>("stored");   // "refused" for a message and nothing stored
    QTest::addColumn<QString>("moment");
    QTest::addColumn<qint64>("readVolume"); // bytes, -1 none
    QTest::addColumn<qint64>("readCents");  // -1 none

    const int volume = int(ContractField::ProviderVolume);
    const int amount = int(ContractField::ProviderAmount);
    // "750" is stored as typed and read as 750'000'000 bytes. The moment is left at the clock's
    // now.
    QTest::newRow("volume now") << volume << "750" << 0 << "750" << kNowText << qint64(750'000'000)
                                << qint64(-1);
    QTest::newRow("volume 2 GB") << volume << "2 GB" << 0 << "2000" << kNowText
                                 << qint64(2'000'000'000) << qint64(-1);
    QTest::newRow("nothing used yet")
        << volume << "0" << 0 << "0" << kNowText << qint64(0) << qint64(-1);
    // An offset of -6 * 3600 seconds is six hours before now. "12,34" is read as 1234 cents and no
    // volume is set.
    QTest::newRow("amount read this morning")
        << amount << "12,34" << -6 * 3600 << "12,34"
        << "15.12.2026, 08:05:33" << qint64(-1) << qint64(1234);
    // A moment one hour ahead of the clock is refused: one message, and neither the count nor the
    // moment is stored.
    QTest::newRow("a moment to come") << volume << "750" << 3600 << "refused"
                                      << "" << qint64(-1) << qint64(-1);
}

void TestContractEditor::providerCount()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, momentOffset);
    QFETCH(QString, stored);
    QFETCH(QString, moment);
    QFETCH(qint64, readVolume);
    QFETCH(qint64, readCents);
    writeTwoContracts(*m_store);
    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    showContract(page, 2);
    // With no stored moment, the date edit shows the clock's now.
    QCOMPARE(page.providerMoment()->dateTime(), kNow); // nothing stored: now
    // The moment is set before typing, since it is stored together with the count when the edit
    // finishes.
    page.providerMoment()->setDateTime(kNow.addSecs(momentOffset));
    type(page.field(ContractField(field)), typed);

    const QString key =
        field == int(ContractField::ProviderVolume) ? "AnbieterVolumen" : "AnbieterBetrag";
    QCOMPARE(MessageBox::takeShown().size(), stored == "refused" ? 1 : 0);
    QCOMPARE(m_store->value(applicationTitle(), "Vertrag2", key, ""),
             stored == "refused" ? "" : stored);
    // A refused row leaves "AnbieterZeitpunkt" absent, which the empty default makes equal to the
    // empty expectation.
    QCOMPARE(m_store->value(applicationTitle(), "Vertrag2", "AnbieterZeitpunkt", ""), moment);
    const ProviderCount read = readContracts(*m_store)[1].provider;
    QCOMPARE(read.volume.value_or(-1), readVolume);
    QCOMPARE(read.amountCents.value_or(-1), readCents);
    // Contract 1 has no provider count, so setting one for contract 2 must not give it one.
    QCOMPARE(readContracts(*m_store)[0].provider.set(), false);

    // "Zurücksetzen": the period counts what was metered again.
    page.findChild<QPushButton*>("cmdAnbieterZuruecksetzen")->click();
    // The reset removes the moment and both counts from contract 2's section.
    for (const char* gone : {"AnbieterZeitpunkt", "AnbieterVolumen", "AnbieterBetrag"})
        QVERIFY(!m_store->find(applicationTitle(), "Vertrag2", gone));
    QVERIFY(!readContracts(*m_store)[1].provider.set());
    // The field on the page is cleared as well.
    QCOMPARE(page.field(ContractField(field))->text(), QString());
}

// Tab goes through the page as it reads, top to bottom; every caption's mnemonic reaches a field.
void TestContractEditor::keyboardOrderAndBuddies()
{
    BillingOptions page(*m_store, nullptr, &m_clock);
    page.load();
    const QStringList expected{"cboVertrag",
                               "cmdVertragNeu",
                               "cmdVertragUmbenennen",
                               "cmdVertragLoeschen",
                               "txtName",
                               "txtStichtag",
                               "txtKostenlimit",
                               "chkKostenlimitTrennen",
                               "txtVolumenlimit",
                               "chkVolumenlimitTrennen",
                               "txtWarnung",
                               "txtGrundgebuehr",
                               "txtInklusivvolumen",
                               "txtFreiminuten",
                               "dtpAnbieterZeitpunkt",
                               "txtAnbieterVolumen",
                               "txtAnbieterBetrag",
                               "cmdAnbieterZuruecksetzen",
                               "optAlle",
                               "optAngehakte",
                               "lstEintraege"};
    QStringList order;
    // Walks the focus chain once around, from the page back to itself. Only expected names are
    // kept, each at its first appearance, so other widgets in the chain do not affect the order.
    QWidget* at = &page;
    do {
        at = at->nextInFocusChain();
        if (expected.contains(at->objectName()) && !order.contains(at->objectName()))
            order << at->objectName();
    } while (at != &page);
    QCOMPARE(order, expected);
    // Every caption with a '&' mnemonic needs a buddy to receive focus. QVERIFY2 names the
    // caption's text when one lacks it.
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text().contains(u'&'))
            QVERIFY2(label->buddy(), qPrintable(label->text()));
    }
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestContractEditor)
#include "test_contract_editor.moc"
