#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <optional>

namespace testsupport {

// Source folder of the test inputs (tests/fixtures).
QString fixturePath(const QString &name = QString());

// The application directory the build wrote (program, nodeprep.so, drivers).
QString builtAppDir();

// `bytes` from encoding `from` to `to` with iconv itself, strictly (GB2312 is
// EUC-CN there, without the GBK extension), so that files the console writes
// are checked independently. Nothing when a byte or character does not fit.
std::optional<QByteArray> iconvConvert(const QByteArray &bytes, const char *to, const char *from);

// A fresh application directory in a temporary folder. It holds copies of the
// built libraries (nodeprep.so and the protocol drivers) unless told not to;
// tests add fixtures and a sys.ini as they need.
class TempAppDir
{
public:
    explicit TempAppDir(bool withLibraries = true);
    QString path() const;                  // without trailing separator
    QString filePath(const QString &name) const;
    // Copies tests/fixtures/<fixture> in as <asName> (default: same name).
    void addFixture(const QString &fixture, const QString &asName = QString());
    void writeFile(const QString &name, const QByteArray &bytes);
    QByteArray readFile(const QString &name) const;
    // Copies one built library (such as "nodeprep.so") in.
    void addLibrary(const QString &fileName);

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport

// Like QTEST_MAIN, but on Qt's offscreen platform whatever the environment says.
#define QUELLIX_TEST_MAIN(TestObject)                                          \
    int main(int argc, char *argv[])                                           \
    {                                                                          \
        qputenv("QT_QPA_PLATFORM", "offscreen");                               \
        QApplication app(argc, argv);                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                               \
        TestObject tc;                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                             \
        return QTest::qExec(&tc, argc, argv);                                  \
    }

// For tests without widgets.
#define QUELLIX_TEST_CORE_MAIN(TestObject) QTEST_GUILESS_MAIN(TestObject)
