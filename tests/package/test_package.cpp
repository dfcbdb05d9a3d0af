// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/app_info.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The source and build trees come in as macros from the build: data files, scripts, the changelog
// and the screenshots are read from the source tree, and the program and the modules to package
// come from the build tree.
const QString kSourceDir = QStringLiteral(TARIFWACHT_SOURCE_DIR);
const QString kBinaryDir = QStringLiteral(TARIFWACHT_BINARY_DIR);

// The outcome of one tool run. Output and errors are decoded as UTF-8 only once the tool has
// ended.
struct Run {
    // -1 covers every run that gave no exit code of its own: the tool is not installed, it did not
    // finish within the minute, or it ended by a crash. A check against 0 therefore fails in all
    // of these cases.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a tool to its end; a tool that is not installed fails the test with the Debian package
// that brings it (./run-tests installs them all).
Run run(const QString& program, const QStringList& arguments, const QString& debianPackage,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    // The lookup in PATH decides whether the tool is missing. A program given with a slash is a
    // path, and it is started as given even when the lookup finds nothing.
    Run result;
    const QString path = QStandardPaths::findExecutable(program);
    // Only a bare name that PATH does not hold counts as missing. In that case nothing is started,
    // and err names the Debian package to install, so the failing check says what to do.
    if (path.isEmpty() && !program.contains(u'/')) {
        result.err =
            QStringLiteral("%1 is not installed (Debian package %2)").arg(program, debianPackage);
        return result;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // The name as given is used only when the lookup came back empty, which past the check above
    // means a name with a slash.
    process.start(path.isEmpty() ? program : path, arguments);
    // The wait is one minute at most. A start that fails also ends up here, with exitCode still -1
    // and Qt's error string in err.
    if (!process.waitForFinished(60000)) {
        result.err = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    // A crash is mapped to -1 rather than taking whatever exitCode() reports for it, so a test
    // comparing with 0 cannot pass on a crashed tool.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Standard output and standard error stay apart. Checks that want both join them themselves.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The path to a file as it lies in the source tree's data directory, never the packaged copy.
QString dataFile(const QString& name)
{
    return kSourceDir + QStringLiteral("/data/") + name;
}

// Returns an empty string when the file cannot be opened. The checks that follow then fail on the
// missing content instead of failing here.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// QTest runs the slots in the order they are declared. initTestCase builds and unpacks the package
// once, and every later test reads m_package. An empty m_package means the build failed.
class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void desktopEntryValidates();
    void desktopEntryKeys_data();
    void desktopEntryKeys();
    void metainfoValidates();
    void manPageHasNoWarnings();
    void manPageNamesEveryOption();
    void packageHoldsEveryFile_data();
    void packageHoldsEveryFile();
    void packageDependsOnItsLibraries();
    void packagedProgramRuns();
    void lintianFindsNothing();
    void packageIsReproducible();

private:
    // The fallback keeps only the last path component. For example,
    // usr/share/applications/<id>.desktop becomes data/<id>.desktop, so the data directory has to
    // hold these files flat.
    QString packagedFile(const QString& path) const;

    // m_output receives the built .deb. m_unpacked holds its extracted tree, which packagedFile
    // reads.
    QTemporaryDir m_output;
    QTemporaryDir m_unpacked;
    // The path of the built .deb as the package script printed it. It stays empty when the build
    // failed.
    QString m_package;
    // The script's standard error from a failed build. Every test that needs the package fails
    // with this text.
    QString m_packageError;
};

// The package is built once, from this build tree, into a directory of its own.
void TestPackage::initTestCase()
{
    // Without a valid output directory there is nowhere to build, so the whole test case stops
    // here.
    QVERIFY(m_output.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script is told through the environment which build tree to package. --no-build is passed
    // on the command line.
    environment.insert(QStringLiteral("TARIFWACHT_BUILD_DIR"), kBinaryDir);
    // The script is named by a path with a slash, so run() never reports it as missing, and the
    // empty Debian package name is never shown.
    const Run built = run(kSourceDir + QStringLiteral("/scripts/package"),
                          {QStringLiteral("--no-build"), m_output.path()}, QString(), environment);
    // A failed build is not a failure of initTestCase, which would stop every test. The error is
    // kept instead. Only the tests that need the package fail with it, and the file checks fall
    // back to the source files.
    if (built.exitCode != 0) {
        m_packageError = built.err;
        return;
    }
    // The script's whole standard output, minus its line end, is taken as the path of the .deb.
    m_package = built.out.trimmed();
    QVERIFY(m_unpacked.isValid());
    // Extracted with dpkg-deb -x, so that packagedFile finds each file where the package would
    // install it.
    QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_unpacked.path()},
                 QStringLiteral("dpkg"))
                 .exitCode,
             0);
}

// A file as the package installs it; the source's when the package could not be built, so that
// the checks of the files still say what is wrong with them.
QString TestPackage::packagedFile(const QString& path) const
{
    if (m_package.isEmpty())
        return kSourceDir + QStringLiteral("/data/") + QFileInfo(path).fileName();
    return m_unpacked.filePath(path);
}

void TestPackage::desktopEntryValidates()
{
    // This is the packaged desktop entry, or data/<id>.desktop when no package was built.
    const QString entry =
        packagedFile(QStringLiteral("usr/share/applications/%1.desktop").arg(applicationId()));
    const Run result =
        run(QStringLiteral("desktop-file-validate"), {entry}, QStringLiteral("desktop-file-utils"));
    // Debian 12's validator, which knows the Desktop Entry format up to 1.4, says nothing.
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The check passes only when the validator prints nothing at all, so a warning or hint that
    // leaves the exit code at 0 still fails.
    QVERIFY2(QString(result.out + result.err).trimmed().isEmpty(),
             qPrintable(result.out + result.err));
}

// Each row names one key and the exact value it must have. The whole value is compared, not a
// prefix.
void TestPackage::desktopEntryKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Name") << "Name"
                          << "Tarifwacht 2000";
    QTest::newRow("Name[de]") << "Name[de]"
                              << "Tarifwacht 2000";
    QTest::newRow("Comment") << "Comment"
                             << "Meters the cost of dial-up and metered connections while they "
                                "run";
    QTest::newRow("Comment[de]") << "Comment[de]"
                                 << "Überwacht Wähl- und getaktete Verbindungen und zeigt ihre "
                                    "Kosten an";
    // The Icon key must equal the application id, which is also the file name of every icon listed
    // in packageHoldsEveryFile_data.
    QTest::newRow("Icon is the application id") << "Icon" << applicationId();
    QTest::newRow("Exec") << "Exec"
                          << "tarifwacht";
    // The window class the desktop entry names must be the application title.
    QTest::newRow("StartupWMClass is the X11 window class")
        << "StartupWMClass" << applicationTitle();
}

void TestPackage::desktopEntryKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Reads the desktop entry from the source tree, whether or not the package was built.
    const QString text = readText(dataFile(applicationId() + QStringLiteral(".desktop")));
    // Anchored to a whole line by MultilineOption, with the key escaped so the brackets in
    // Name[de] are taken literally. Because "=" must follow the key directly, the pattern for Name
    // never matches the line Name[de]=.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(key));
    QCOMPARE(match.captured(1), value);
    // Every row also checks that both keyword lists exist and end with ";", as lists of values in
    // a desktop entry do.
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("^Keywords=.+;$"), QRegularExpression::MultilineOption)));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("^Keywords\\[de\\]=.+;$"),
                                             QRegularExpression::MultilineOption)));
}

void TestPackage::metainfoValidates()
{
    const QString metainfo =
        packagedFile(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(applicationId()));
    // --no-net keeps the validator from fetching anything, so it gives the same result offline.
    const Run result = run(QStringLiteral("appstreamcli"),
                           {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo},
                           QStringLiteral("appstream"));
    // A zero exit code is required first. Past that, any listed issue still fails.
    QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
    // Errors, warnings and infos are lines starting with their letter; pedantic hints (P:) are
    // not shown without --pedantic.
    const QRegularExpression issue(QStringLiteral("^[EWI]: "), QRegularExpression::MultilineOption);
    QVERIFY2(!result.out.contains(issue), qPrintable(result.out));
    // The same file that was just validated, packaged or from the source.
    const QString text = readText(metainfo);
    QVERIFY(text.contains(QStringLiteral("<id>%1</id>").arg(applicationId())));
    QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>")
                              .arg(applicationId())));
    // The bug tracker's address has to be an https one.
    QVERIFY(text.contains(QStringLiteral("<url type=\"bugtracker\">https://")));
    QVERIFY(text.contains(QStringLiteral("<content_attribute id=")));
    // The release is the changelog's last entry, on the same day.
    const QString changelog = readText(kSourceDir + QStringLiteral("/debian/changelog"));
    // The first heading "tarifwacht (...)" in the changelog gives the version in its parentheses.
    // The date is taken from after ">  " on a trailer line beginning " -- ".
    // DotMatchesEverythingOption lets ".*?" run across the lines in between.
    const QRegularExpressionMatch entry =
        QRegularExpression(QStringLiteral("^tarifwacht \\(([^)]+)\\).*?\\n -- .*>  (.+)$"),
                           QRegularExpression::MultilineOption |
                               QRegularExpression::DotMatchesEverythingOption)
            .match(changelog);
    QVERIFY2(entry.hasMatch(), qPrintable(changelog));
    // The changelog's version must be the version the program reports as kVersionText.
    QCOMPARE(entry.captured(1), QString::fromLatin1(kVersionText));
    // The trailer's date is in RFC 2822 form, and only its day is used. It is written in ISO form
    // to match the metainfo's date attribute; for example "Fri, 01 Oct 1999 10:00:00 +0200"
    // becomes 1999-10-01.
    const QDate released =
        QDateTime::fromString(entry.captured(2).trimmed(), Qt::RFC2822Date).date();
    QVERIFY(released.isValid());
    QVERIFY2(text.contains(QStringLiteral("<release version=\"%1\" date=\"%2\"")
                               .arg(entry.captured(1), released.toString(Qt::ISODate))),
             qPrintable(entry.captured(2)));
    // Every screenshot named is a picture of the program kept in data/screenshots.
    const QRegularExpression image(QStringLiteral("<image>https://[^<]*/([^/<]+\\.png)</image>"));
    // Counted in the loop's increment, so each screenshot found adds one.
    int screenshots = 0;
    for (auto it = image.globalMatch(text); it.hasNext(); ++screenshots) {
        const QString name = it.next().captured(1);
        // Only the file name after the last slash of the URL is used, looked up in the source's
        // data/screenshots directory.
        QImage picture(kSourceDir + QStringLiteral("/data/screenshots/") + name);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        // Each screenshot must be at least 400 by 300 pixels.
        QVERIFY(picture.width() >= 400 && picture.height() >= 300);
    }
    // The metainfo has to name at least one screenshot.
    QVERIFY(screenshots >= 1);
}

void TestPackage::manPageHasNoWarnings()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width of 80 makes the rendering the same whatever terminal runs the test.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // -l formats the given file itself rather than a page found through the manual path, and
    // --warnings reports formatting problems on standard error.
    const Run result = run(QStringLiteral("man"),
                           {QStringLiteral("--warnings"), QStringLiteral("-l"),
                            dataFile(QStringLiteral("tarifwacht.1"))},
                           QStringLiteral("man-db"), environment);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // A zero exit code is not enough: any warning on standard error fails the test.
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    // Each of these headings must appear in the rendered page.
    for (const char* section : {"SYNOPSIS", "OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"})
        QVERIFY2(result.out.contains(QLatin1StringView(section)), section);
}

// An option the program takes but the man page leaves out is a user left guessing.
void TestPackage::manPageNamesEveryOption()
{
    // The program in the build tree, not the packaged one. Its --help text is the list of options
    // to look for.
    const Run help =
        run(kBinaryDir + QStringLiteral("/bin/tarifwacht"), {QStringLiteral("--help")}, QString());
    // Without a successful --help run there are no options to compare.
    QCOMPARE(help.exitCode, 0);
    const QString page = readText(dataFile(QStringLiteral("tarifwacht.1")));
    QVERIFY(!page.isEmpty());
    QStringList options;
    // The lookbehind skips dashes that follow a letter, digit, underscore or another dash, so
    // "a--b" and "---x" give nothing. The capture leaves out the two dashes; for example
    // "--config-dir DIR" gives "config-dir".
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--([a-z][a-z-]*)"));
    for (auto it = option.globalMatch(help.out); it.hasNext();)
        options << it.next().captured(1);
    options.removeDuplicates();
    // A known option has to be found, so that a parse yielding no names cannot pass the loop below
    // with nothing checked.
    QVERIFY(options.contains(QStringLiteral("config-dir")));
    for (const QString& name : options) {
        // Roff writes a literal dash as "\-", so "config-dir" is looked for as "\-\-config\-dir".
        // The name is copied first because replace() changes the string it is called on.
        const QString inRoff = QStringLiteral("\\-\\-") + QString(name).replace(u'-', "\\-");
        QVERIFY2(page.contains(inRoff), qPrintable(QStringLiteral("--") + name));
    }
}

// Each path is written the way dpkg-deb -c lists it, with a leading "./".
void TestPackage::packageHoldsEveryFile_data()
{
    QTest::addColumn<QString>("path");
    const QString id = applicationId();
    QTest::newRow("program") << "./usr/bin/tarifwacht";
    QTest::newRow("desktop entry") << QStringLiteral("./usr/share/applications/%1.desktop").arg(id);
    QTest::newRow("metainfo") << QStringLiteral("./usr/share/metainfo/%1.metainfo.xml").arg(id);
    QTest::newRow("icon svg")
        << QStringLiteral("./usr/share/icons/hicolor/scalable/apps/%1.svg").arg(id);
    // Eight raster sizes of the icon, one row each.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // arg() fills every "%1" with the size and then "%2" with the id, so 16 gives
        // icons/hicolor/16x16/apps/<id>.png.
        const QString path =
            QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
        // The row name carries the size, so each of the eight rows gets a name of its own.
        QTest::newRow(qPrintable(QStringLiteral("icon png %1").arg(size))) << path;
    }
    QTest::newRow("signal 1") << "./usr/share/tarifwacht/sounds/Sound1.wav";
    QTest::newRow("signal 2") << "./usr/share/tarifwacht/sounds/Sound2.wav";
    // The man page and the changelog are checked in their compressed form.
    QTest::newRow("man page") << "./usr/share/man/man1/tarifwacht.1.gz";
    QTest::newRow("copyright") << "./usr/share/doc/tarifwacht/copyright";
    QTest::newRow("changelog") << "./usr/share/doc/tarifwacht/changelog.gz";
    // TARIFWACHT_LIBDIR is a string literal joined to the others at compile time. Both modules lie
    // in a tarifwacht directory of their own under it.
    QTest::newRow("sound module") << "./usr/" TARIFWACHT_LIBDIR "/tarifwacht/tarifwacht-sound.so";
    QTest::newRow("charts module") << "./usr/" TARIFWACHT_LIBDIR "/tarifwacht/tarifwacht-charts.so";
}

void TestPackage::packageHoldsEveryFile()
{
    QFETCH(QString, path);
    // Without a package, each row fails with the build's error text.
    QVERIFY2(!m_package.isEmpty(), qPrintable(m_packageError));
    // The file name must be tarifwacht_<version>_<architecture>.deb, with the architecture as dpkg
    // reports it on this machine. This is checked again in every row.
    QVERIFY(QFileInfo(m_package).fileName() ==
            QStringLiteral("tarifwacht_%1_%2.deb")
                .arg(QString::fromLatin1(kVersionText),
                     run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")},
                         QStringLiteral("dpkg"))
                         .out.trimmed()));
    // The package's contents are listed in the form of tar's verbose listing, one entry per line.
    const Run listing =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_package}, QStringLiteral("dpkg"));
    QCOMPARE(listing.exitCode, 0);
    // The last field of a line is the path.
    QStringList paths;
    // Empty pieces from the final line end are skipped, so each line gives one path.
    for (const QString& line : listing.out.split(u'\n', Qt::SkipEmptyParts))
        paths << line.section(u' ', -1);
    QVERIFY2(paths.contains(path), qPrintable(listing.out));
}

// The Depends and Recommends fields are read from the built package with dpkg-deb -f.
void TestPackage::packageDependsOnItsLibraries()
{
    QVERIFY2(!m_package.isEmpty(), qPrintable(m_packageError));
    const Run depends =
        run(QStringLiteral("dpkg-deb"),
            {QStringLiteral("-f"), m_package, QStringLiteral("Depends")}, QStringLiteral("dpkg"));
    // A failed read of the field fails here, before any library is looked for.
    QCOMPARE(depends.exitCode, 0);
    // Each library must appear as a dependency of its own.
    for (const char* library :
         {"libc6", "libqt6core6", "libqt6widgets6", "libqt6svg6", "libqt6dbus6", "libqt6charts6"}) {
        // The name must stand alone in the comma-separated list: at its start or after ", ", and
        // followed by " (", a comma or the end. "libqt6core6 (>= 6.4)" matches for libqt6core6,
        // while a name that only begins with it does not.
        QVERIFY2(depends.out.contains(QRegularExpression(
                     QStringLiteral("(^|, )%1( \\(|,|$)").arg(QLatin1StringView(library)))),
                 qPrintable(depends.out));
    }
    // The signals' library is only recommended: without it the program installs and runs, silent.
    const Run recommends = run(QStringLiteral("dpkg-deb"),
                               {QStringLiteral("-f"), m_package, QStringLiteral("Recommends")},
                               QStringLiteral("dpkg"));
    // The same whole-name pattern, applied to the recommended packages.
    QVERIFY2(
        recommends.out.contains(QRegularExpression(QStringLiteral("(^|, )libcanberra0( \\(|,|$)"))),
        qPrintable(recommends.out));
    // The sound library must not also be a hard dependency, and no multimedia package may be one
    // either.
    QVERIFY2(!depends.out.contains(QStringLiteral("canberra")), qPrintable(depends.out));
    QVERIFY2(!depends.out.contains(QStringLiteral("multimedia")), qPrintable(depends.out));
}

// Stripped and unpacked, the program still starts: it prints its version.
void TestPackage::packagedProgramRuns()
{
    QVERIFY2(!m_package.isEmpty(), qPrintable(m_packageError));
    // Extracted again into a directory of its own rather than reusing m_unpacked.
    QTemporaryDir unpacked;
    QVERIFY(unpacked.isValid());
    QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, unpacked.path()},
                 QStringLiteral("dpkg"))
                 .exitCode,
             0);
    // The program at the place the package installs it.
    const QString program = unpacked.filePath(QStringLiteral("usr/bin/tarifwacht"));
    // Started by its path, so it is never reported as a missing tool.
    const Run version = run(program, {QStringLiteral("--version")}, QString());
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.out.startsWith(applicationTitle() + u' ' + QString::fromLatin1(kVersionText) +
                                    u'\n' + QStringLiteral("Copyright (C) ")),
             qPrintable(version.out));
    // objdump -h lists the program's sections. A .debug_info section among them means debugging
    // information was left in.
    const Run symbols =
        run(QStringLiteral("objdump"), {QStringLiteral("-h"), program}, QStringLiteral("binutils"));
    QVERIFY2(!symbols.out.contains(QStringLiteral(".debug_info")), "the program is not stripped");
}

// What Debian's package checker finds, pedantic hints included; an override in the package would
// carry its reason.
void TestPackage::lintianFindsNothing()
{
    // lintian checks the built package, so without one this test fails with the build error.
    QVERIFY2(!m_package.isEmpty(), qPrintable(m_packageError));
    // --pedantic adds the P: tags, --info adds explanations, and --allow-root lets lintian run as
    // root.
    const Run result = run(QStringLiteral("lintian"),
                           {QStringLiteral("--pedantic"), QStringLiteral("--info"),
                            QStringLiteral("--allow-root"), m_package},
                           QStringLiteral("lintian"));
    // lintian's exit code is required to be 0, and its output and errors are shown when it is not.
    QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
    // A line opening with any of these tag letters fails the test. The explanation lines that
    // --info adds begin with N: and are not matched.
    const QRegularExpression tag(QStringLiteral("^[EWIPX]: "), QRegularExpression::MultilineOption);
    QVERIFY2(!result.out.contains(tag), qPrintable(result.out));
}

// Packaged a second time from the same build, the package is the same to the byte: every file
// is dated to the changelog's last entry, whatever time the build and this run have.
void TestPackage::packageIsReproducible()
{
    // Reproducibility is checked against the package from initTestCase, so that package must
    // exist.
    QVERIFY2(!m_package.isEmpty(), qPrintable(m_packageError));
    // The second package is written to a directory of its own, next to the first.
    QTemporaryDir second;
    QVERIFY(second.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARIFWACHT_BUILD_DIR"), kBinaryDir);
    // Kiritimati lies at UTC+14, so the local date there often differs from that of most other
    // zones. SOURCE_DATE_EPOCH is set to 1 in place of whatever the first run's environment held.
    // The package must depend on neither value.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Pacific/Kiritimati"));
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1"));
    // The same script and build tree as in initTestCase. Only the time zone and the epoch differ.
    const Run built = run(kSourceDir + QStringLiteral("/scripts/package"),
                          {QStringLiteral("--no-build"), second.path()}, QString(), environment);
    // The second package must build before the two can be compared.
    QVERIFY2(built.exitCode == 0, qPrintable(built.err));
    QFile first(m_package);
    // The path the second run printed, with its line end removed.
    QFile again(built.out.trimmed());
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(again.open(QIODevice::ReadOnly));
    // Two empty files would compare equal, so the first package must hold bytes.
    QVERIFY(first.size() > 0);
    QVERIFY2(first.readAll() == again.readAll(), "the two packages differ");
}

// A QCoreApplication without a GUI is created for the run.
QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
