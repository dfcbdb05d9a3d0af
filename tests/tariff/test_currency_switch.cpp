// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the currency: the stored tariffs converted at the fixed rate or kept as they stand, the
// option on the options page and in the wizard, and the tariff windows that name the currency.

#include "common/message_box.h"
#include "common/options.h"
#include "settings/module11.h"
#include "settings/settings_section.h"
#include "tariff/configuration_wizard.h"
#include "tariff/range_dialog.h"
#include "tariff/tariff_conversion.h"
#include "tariff/tariff_help.h"
#include "tariff/tariff_page.h"
#include "tariff/tariff_store.h"
#include "tariff_gui_support.h"
#include "unwritable_settings.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace TariffTest;
using Values = QMap<QString, QString>; // "section|key" -> the text stored
// Registers Currency with Qt's meta-type system, which QTest::addColumn<Currency> and QFETCH need
// before the switchingConvertsOrKeeps table can carry it.
Q_DECLARE_METATYPE(Currency)

namespace {

// Two standard tariffs and two own tariffs, so every test can check that both kinds are converted
// alike.
const QString kStandard1 = "<Standardtarif>1";
const QString kStandard2 = "<Standardtarif>2";
const QString kOwn1 = "T-Online/ISDN1";
const QString kOwn2 = "T-Online/ISDN2";

// A standard tariff of 0,06 until 08:00 and 0,12 after, 0,0725 at weekends, base fee 8,00; an own
// tariff whose prices were written by hand (five decimals) and whose base fee is no number.
void storeTariffs(const SettingsStore& store)
{
    // Each hour gets a unit length key and a unit price key in all four sections. That makes 48
    // keys per section, a count that switchingConvertsOrKeeps checks for kOwn2 after the switch.
    QList<SettingsValue> values;
    for (int hour = 0; hour < 24; ++hour) {
        values.append({kStandard1, unitLengthKey(hour), "60"});
        values.append({kStandard1, unitPriceKey(hour), hour < 8 ? "0,06" : "0,12"});
        values.append({kStandard2, unitLengthKey(hour), "90"});
        values.append({kStandard2, unitPriceKey(hour), "0,0725"});
        values.append({kOwn1, unitLengthKey(hour), "30"});
        values.append({kOwn1, unitPriceKey(hour), "1,95583"});
        values.append({kOwn2, unitLengthKey(hour), "30"});
        values.append({kOwn2, unitPriceKey(hour), "0,0307"});
    }
    // Of the non-hourly keys only the base fee, "DatenPreis" and "Pass" are amounts of money, and
    // kInEuro shows only those three change. "Freiminuten" and "DatenBlock" are counts and must
    // stay as written.
    values.append({kStandard1, "Grundgebühr", "8,00"});
    values.append({kStandard1, "Freiminuten", "120"});
    values.append({kStandard1, "DatenBlock", "100"});
    values.append({kStandard1, "DatenPreis", "0,09"});
    values.append({kStandard1, "Pass", "1,99"});
    // A base fee that is not a number; the conversion must leave it as "frei" rather than fail or
    // write zero.
    values.append({kOwn1, "Grundgebühr", "frei"});
    values.append({kOwn1, "Freiminuten", "0"});
    // An unrelated option that every expected table requires to survive the switch unchanged.
    values.append({"Options", "Check1", "1"});
    // A QVERIFY failure in this helper records the test as failed but returns only from this
    // function. The caller carries on against a partly filled store.
    QVERIFY(store.setValues(applicationTitle(), values));
}

// "(fehlt)" is returned for a key that is absent, so the expected tables can tell a missing
// "Währung" apart from one stored empty.
QString stored(const SettingsStore& store, const QString& section, const QString& key)
{
    return store.value(applicationTitle(), section, key, "(fehlt)");
}

// Reads a fixed sample of keys into a map keyed "section|key". It takes one price per tariff, the
// money and count keys of the first standard tariff, the bad base fee and both options. One
// QCOMPARE on the map then covers every case.
Values samples(const SettingsStore& store)
{
    Values values;
    for (const auto& [section, key] :
         QList<std::pair<QString, QString>>{{kStandard1, "00:00P"},
                                            {kStandard1, "08:00P"},
                                            {kStandard1, "23:00P"},
                                            {kStandard1, "00:00D"},
                                            {kStandard1, "Grundgebühr"},
                                            {kStandard1, "Freiminuten"},
                                            {kStandard1, "DatenBlock"},
                                            {kStandard1, "DatenPreis"},
                                            {kStandard1, "Pass"},
                                            {kStandard2, "12:00P"},
                                            {kOwn1, "05:00P"},
                                            {kOwn1, "Grundgebühr"},
                                            {kOwn2, "17:00P"},
                                            {"Options", "Check1"},
                                            {"Options", "Währung"}})
        values.insert(section + u'|' + key, stored(store, section, key));
    return values;
}

// The samples exactly as storeTariffs wrote them, with no currency stored yet. Rows that expect
// nothing converted start from this table.
const Values kAsStored = {{"<Standardtarif>1|00:00P", "0,06"},
                          {"<Standardtarif>1|08:00P", "0,12"},
                          {"<Standardtarif>1|23:00P", "0,12"},
                          {"<Standardtarif>1|00:00D", "60"},
                          {"<Standardtarif>1|Grundgebühr", "8,00"},
                          {"<Standardtarif>1|Freiminuten", "120"},
                          {"<Standardtarif>1|DatenBlock", "100"},
                          {"<Standardtarif>1|DatenPreis", "0,09"},
                          {"<Standardtarif>1|Pass", "1,99"},
                          {"<Standardtarif>2|12:00P", "0,0725"},
                          {"T-Online/ISDN1|05:00P", "1,95583"},
                          {"T-Online/ISDN1|Grundgebühr", "frei"},
                          {"T-Online/ISDN2|17:00P", "0,0307"},
                          {"Options|Check1", "1"},
                          {"Options|Währung", "(fehlt)"}};

// Returns a copy of values with each key in changes overwritten, or added if absent. The argument
// is taken by value, so the constant tables stay untouched.
Values with(Values values, const Values& changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values[it.key()] = it.value();
    return values;
}

// Expected samples after converting DM to EUR at 1 EUR = 1,95583 DM, rounded to four decimals. For
// example, 0,06 / 1,95583 = 0,030678 gives "0,0307" and 8,00 / 1,95583 = 4,09034 gives "4,0903".
// Also 0,09 / 1,95583 = 0,046016 gives 0,0460, shown as "0,046", and 1,95583 gives exactly "1,00".
const Values kInEuro = with(kAsStored, {{"<Standardtarif>1|00:00P", "0,0307"},
                                        {"<Standardtarif>1|08:00P", "0,0614"},
                                        {"<Standardtarif>1|23:00P", "0,0614"},
                                        {"<Standardtarif>1|Grundgebühr", "4,0903"},
                                        {"<Standardtarif>1|DatenPreis", "0,046"},
                                        {"<Standardtarif>1|Pass", "1,0175"},
                                        {"<Standardtarif>2|12:00P", "0,0371"},
                                        {"T-Online/ISDN1|05:00P", "1,00"},
                                        {"T-Online/ISDN2|17:00P", "0,0157"},
                                        {"Options|Währung", "EUR"}});

} // namespace

class TestCurrencySwitch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void convertedPriceText_data();
    void convertedPriceText();
    void switchingConvertsOrKeeps_data();
    void switchingConvertsOrKeeps();
    void switchThatCannotBeStored();
    void optionsPage_data();
    void optionsPage();
    void optionsPageWithoutTariffs();
    void wizard_data();
    void wizard();

private:
    // Both the options page and the wizard name their currency list "cboWaehrung", so one lookup
    // serves both windows.
    QComboBox* currencyList(QWidget* window) const
    {
        return child<QComboBox>(window, "cboWaehrung");
    }

    // Replaced in every init, so each test gets a new empty settings file in its own temporary
    // directory. The old directory is removed when its QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

void TestCurrencySwitch::init()
{
    // The directory must exist before the store, because the store's file lives under it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config"));
    // Puts message boxes into unattended mode, then drains any that earlier code recorded. After
    // this, takeShown returns only boxes raised by the current test.
    MessageBox::setUnattended(true);
    MessageBox::takeShown();
}

void TestCurrencySwitch::cleanup()
{
    // Unattended mode is switched off again so it does not carry over past this test.
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
}

void TestCurrencySwitch::convertedPriceText_data()
{
    // Prices are given in millionths of a unit. For example, 30 700 micros is 0,0307.
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    // The rows pin the text format: at most four decimals, trailing zeros dropped but never fewer
    // than two decimals, and a comma as separator. So 1 234 000 becomes "1,234", 1 500 000 becomes
    // "1,50" and 100 becomes "0,0001".
    QTest::newRow("four decimals") << qint64(30'700) << "0,0307";
    QTest::newRow("cents only") << qint64(60'000) << "0,06";
    QTest::newRow("whole") << qint64(8'000'000) << "8,00";
    QTest::newRow("one decimal") << qint64(1'500'000) << "1,50";
    QTest::newRow("three decimals") << qint64(1'234'000) << "1,234";
    QTest::newRow("nothing") << qint64(0) << "0,00";
    QTest::newRow("the smallest") << qint64(100) << "0,0001";
}

void TestCurrencySwitch::convertedPriceText()
{
    QFETCH(qint64, micros);
    QTEST(formatConvertedPrice(micros), "text");
}

void TestCurrencySwitch::switchingConvertsOrKeeps_data()
{
    // An empty "before" writes no "Währung" at all, which the store then treats as DM.
    QTest::addColumn<QString>("before"); // "Währung" before; empty: none
    QTest::addColumn<Currency>("to");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<Values>("after");

    QTest::newRow("to EUR, converted") << "" << Currency::EUR << true << kInEuro;
    QTest::newRow("to EUR, the numbers kept")
        << "" << Currency::EUR << false << with(kAsStored, {{"Options|Währung", "EUR"}});
    // "Mark" is not one of the two currencies; the expected result shows it is read as DM and
    // converted like an absent setting.
    QTest::newRow("from a hand-edited currency, which was DM, to EUR")
        << "Mark" << Currency::EUR << true << kInEuro;
    // Multiplies by 1,95583 this time. For example, 0,06 becomes 0,117350, shown as "0,1173".
    // 0,0307 becomes 0,060044, which rounds to 0,0600 and is shown as "0,06". 8,00 becomes
    // "15,6466".
    QTest::newRow("to DM, converted")
        << "EUR" << Currency::DM << true
        << with(kAsStored, {{"<Standardtarif>1|00:00P", "0,1173"},
                            {"<Standardtarif>1|08:00P", "0,2347"},
                            {"<Standardtarif>1|23:00P", "0,2347"},
                            {"<Standardtarif>1|Grundgebühr", "15,6466"},
                            {"<Standardtarif>1|DatenPreis", "0,176"},
                            {"<Standardtarif>1|Pass", "3,8921"},
                            {"<Standardtarif>2|12:00P", "0,1418"},
                            {"T-Online/ISDN1|05:00P", "3,8253"},
                            {"T-Online/ISDN2|17:00P", "0,06"},
                            {"Options|Währung", "DM"}});
    // convert is true, yet the store already says EUR, so no price may change. Only the currency
    // key is expected, and it keeps its value.
    QTest::newRow("to the currency already chosen: nothing converted")
        << "EUR" << Currency::EUR << true << with(kAsStored, {{"Options|Währung", "EUR"}});
}

void TestCurrencySwitch::switchingConvertsOrKeeps()
{
    QFETCH(QString, before);
    QFETCH(Currency, to);
    QFETCH(bool, convert);
    storeTariffs(*m_store);
    if (!before.isEmpty())
        QVERIFY(writeOption(*m_store, Options::Waehrung, before));
    // Section list taken before the switch, so the switch can be shown to add or drop no section.
    const QStringList sections = m_store->sections(applicationTitle());

    QVERIFY(switchCurrency(*m_store, to, convert));
    QTEST(samples(*m_store), "after");
    // Every hour of every tariff, not just the samples; no section or key more than before.
    QCOMPARE(m_store->sections(applicationTitle()), sections);
    // 24 unit lengths plus 24 prices; more would mean the conversion wrote extra keys.
    QCOMPARE(sectionKeys(*m_store, kOwn2).size(), 48);
    // storeTariffs gave every hour of kOwn2 the same price, so after the switch every hour must
    // still match hour 0. This catches hours the conversion skipped.
    const QString firstPrice = stored(*m_store, kOwn2, unitPriceKey(0));
    for (int hour = 1; hour < 24; ++hour)
        QCOMPARE(stored(*m_store, kOwn2, unitPriceKey(hour)), firstPrice);
}

void TestCurrencySwitch::switchThatCannotBeStored()
{
    storeTariffs(*m_store);
    // The file's bytes are kept so the test can prove that a failed switch leaves the file
    // unchanged, not half converted.
    const QString file = m_store->filePath(applicationTitle());
    QFile original(file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    UnwritableSettings unwritable(WriteFailure::ReadOnlyFile, m_store->directory(),
                                  QFileInfo(file).fileName());
    // If the helper cannot make the settings file unwritable in this environment, the test is
    // skipped rather than failed.
    if (!unwritable.ok())
        QSKIP(qPrintable(unwritable.error()));
    // The switch must report failure. No currency was ever stored, so the chosen currency must
    // still read as DM.
    QVERIFY(!switchCurrency(*m_store, Currency::EUR, true));
    QCOMPARE(chosenCurrency(*m_store), Currency::DM);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);
}

void TestCurrencySwitch::optionsPage_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<Values>("after");
    QTest::addColumn<QString>("baseFeeShown");
    QTest::newRow("Ja: converted") << QMessageBox::Yes << kInEuro << "4,0903";
    QTest::newRow("Nein: the numbers kept")
        << QMessageBox::No << with(kAsStored, {{"Options|Währung", "EUR"}}) << "8,00";
}

void TestCurrencySwitch::optionsPage()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, baseFeeShown);
    storeTariffs(*m_store);
    // A registry and program path under the temporary directory keep the options page away from
    // the real autostart entries.
    Module11 registry(m_dir->filePath("autostart"), m_dir->path());
    SettingsSection section(*m_store, registry, QStringList{m_dir->filePath("bin/tarifwacht")});
    section.show();
    // Options are loaded after show, and the list must start on DM because no currency is stored.
    section.loadOptions();
    QComboBox* list = currencyList(&section);
    QCOMPARE(list->currentText(), QString("DM"));
    QCOMPARE(list->count(), 2);
    // The caption on the tariff page carries the currency name ahead of "Freiminuten" and must
    // follow the switch.
    auto* caption = child<QLabel>(section.tariffPage(), "Label17");
    QCOMPARE(caption->text(), QString("DM   Freiminuten:"));

    // The answer is queued before the key press, because moving the list raises the question right
    // away.
    MessageBox::setNextAnswer(answer);
    // Moving down selects EUR. With tariffs stored, this must raise exactly one question.
    QTest::keyClick(list, Qt::Key_Down);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Sollen die gespeicherten Tarife (Preise und Grundgebühren) "
                                    "zum festen Kurs 1 EUR = 1,95583 DM in EUR umgerechnet "
                                    "werden?\n\nMit „Nein“ bleiben die Zahlen, wie sie sind."));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    // "Nein" is the default, so pressing Enter keeps the numbers rather than converting them.
    QCOMPARE(shown[0].defaultButton, QMessageBox::No);
    QTEST(samples(*m_store), "after");
    QCOMPARE(list->currentText(), QString("EUR"));
    QCOMPARE(caption->text(), QString("EUR   Freiminuten:"));
    // Field "Text1" is expected to show the converted base fee after Ja and the old one after
    // Nein, so the page must reload its fields after the switch.
    QCOMPARE(child<QLineEdit>(section.tariffPage(), "Text1")->text(), baseFeeShown);
}

void TestCurrencySwitch::optionsPageWithoutTariffs()
{
    // A hand-edited currency shows as DM; with no tariff stored there is nothing to ask.
    QVERIFY(writeOption(*m_store, Options::Waehrung, "Dollar"));
    Module11 registry(m_dir->filePath("autostart"), m_dir->path());
    SettingsSection section(*m_store, registry, QStringList{m_dir->filePath("bin/tarifwacht")});
    section.show();
    section.loadOptions();
    QComboBox* list = currencyList(&section);
    QCOMPARE(list->currentText(), QString("DM"));
    QTest::keyClick(list, Qt::Key_Down);
    // With no tariffs stored, the switch writes the new currency without asking. The store then
    // holds only the Options section.
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(stored(*m_store, "Options", "Währung"), QString("EUR"));
    QCOMPARE(m_store->sections(applicationTitle()), QStringList({"Options"}));
    // Switching back is stored as well, and is written as "DM" rather than removed.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(stored(*m_store, "Options", "Währung"), QString("DM"));
}

void TestCurrencySwitch::wizard_data()
{
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("stored");
    // Keeping DM in the wizard must leave "Währung" unwritten, as "(fehlt)" shows.
    QTest::newRow("DM: nothing stored beyond what always was") << false << "DM"
                                                               << "(fehlt)";
    QTest::newRow("EUR") << true << "EUR"
                         << "EUR";
}

void TestCurrencySwitch::wizard()
{
    QFETCH(bool, euro);
    QFETCH(QString, word);
    // Unlike the options page, the wizard's registry points into the "config" path.
    Module11 registry(m_dir->filePath("autostart"), m_dir->filePath("config"));
    Form2 wizard(*m_store, registry, QStringList{m_dir->filePath("bin/tarifwacht")});
    wizard.show();
    const auto button = [&](const char* name) { return child<QPushButton>(&wizard, name); };
    // Three clicks on "Command2" are expected to reach the base-fee page, where the currency list
    // becomes visible.
    for (int i = 0; i < 3; ++i)
        button("Command2")->click();
    QComboBox* list = currencyList(&wizard);
    QVERIFY(list->isVisible()); // on the base-fee page
    // "Label19" names the currency next to the base fee, starting with DM and following the list.
    QCOMPARE(child<QLabel>(&wizard, "Label19")->text(), QString("DM"));
    if (euro)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(child<QLabel>(&wizard, "Label19")->text(), word);

    // Back on the ranges page the help and the range dialog name the currency chosen.
    button("Command1")->click();
    QString examples;
    // The handler is registered before the click because the help dialog runs modally. It reads
    // the example text and then closes the dialog so the click can return.
    whenOpen<Form6>([&](Form6* help) {
        examples = child<QLabel>(help, "Label2")->text();
        help->accept();
    });
    button("Command6")->click();
    QCOMPARE(examples, QString("00:00 - 08:59   0,06 %1\n09:00 - 17:59   0,06 %1\n"
                               "18:00 - 00:00   0,06 %1")
                           .arg(word));
    QString priceWord;
    QString refusal;
    // The range dialog is given a price with five decimals. Its refusal message is captured before
    // the dialog is rejected, so nothing is stored.
    whenOpen<frmNewTarif>([&](frmNewTarif* dialog) {
        priceWord = child<QLabel>(dialog, "Label4b")->text();
        child<QLineEdit>(dialog, "Text2")->setText("0,06789");
        child<QPushButton>(dialog, "Command1")->click();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        refusal = shown.isEmpty() ? QString() : shown[0].text;
        dialog->reject();
    });
    button("Command4")->click();
    // The price label ends with the currency word followed by a full stop.
    QCOMPARE(priceWord, word + '.');
    QCOMPARE(refusal, QString("Eine Einheit muss einen Betrag in %1 kosten, mit höchstens vier "
                              "Stellen nach dem Komma, zum Beispiel 0,06.")
                          .arg(word));

    // Three more clicks on "Command2" are expected to finish the wizard. Only then is the currency
    // written to the store.
    for (int i = 0; i < 3; ++i)
        button("Command2")->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QTEST(stored(*m_store, "Options", "Währung"), "stored");
    // Both rows must agree with what is stored: an absent key reads as DM.
    QCOMPARE(chosenCurrency(*m_store), euro ? Currency::EUR : Currency::DM);
}

QTEST_MAIN(TestCurrencySwitch)
#include "test_currency_switch.moc"
