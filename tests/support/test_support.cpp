/*
 * Builds throwaway application directories for tests. Paths come from the build-time macros
 * QUELLIX_TEST_FIXTURES_DIR and QUELLIX_BUILT_APP_DIR, and TempAppDir copies built shared
 * libraries and fixtures into a QTemporaryDir that is removed along with the object. Failed copies
 * and writes end in qFatal, so a test does not run on against a half-built directory.
 * iconvConvert() converts through the system iconv in one call, as an encoding reference that does
 * not depend on the program's own code.
 */
#include "test_support.h"

#include <QFile>
#include <QFileInfo>

#include <iconv.h>

namespace testsupport {

QString fixturePath(const QString &name)
{
    const QString dir = QStringLiteral(QUELLIX_TEST_FIXTURES_DIR);
    // An empty name yields the folder itself, with no trailing slash.
    return name.isEmpty() ? dir : dir + QLatin1Char('/') + name;
}

QString builtAppDir()
{
    return QStringLiteral(QUELLIX_BUILT_APP_DIR);
}

TempAppDir::TempAppDir(bool withLibraries)
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary application directory");
    if (!withLibraries)
        return;
    const QDir built(builtAppDir());
    // Only regular files matching *.so at the top level of the built directory are copied.
    for (const QString &lib : built.entryList({QStringLiteral("*.so")}, QDir::Files))
        addLibrary(lib);
}

QString TempAppDir::path() const { return m_dir.path(); }

QString TempAppDir::filePath(const QString &name) const { return m_dir.filePath(name); }

void TempAppDir::addFixture(const QString &fixture, const QString &asName)
{
    const QString target = filePath(asName.isEmpty() ? fixture : asName);
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first;
    // addLibrary() does the same.
    QFile::remove(target);
    if (!QFile::copy(fixturePath(fixture), target))
        qFatal("cannot copy fixture %s", qPrintable(fixture));
    // Owner read-write is set whatever mode the source had, so a test can rewrite the copy.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::ReadOther);
}

void TempAppDir::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
}

QByteArray TempAppDir::readFile(const QString &name) const
{
    QFile f(filePath(name));
    // A missing or unreadable file reads as an empty array, which looks the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempAppDir::addLibrary(const QString &fileName)
{
    const QString source = QDir(builtAppDir()).filePath(fileName);
    const QString target = filePath(fileName);
    QFile::remove(target);
    if (!QFile::copy(source, target))
        qFatal("cannot copy built library %s (is it built?)", qPrintable(fileName));
}

} // namespace testsupport

std::optional<QByteArray> testsupport::iconvConvert(const QByteArray &bytes, const char *to,
                                                    const char *from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    // The output gets four bytes per input byte plus 16: 10 input bytes give a 56-byte buffer.
    // Output that does not fit makes iconv fail, and the result is nullopt.
    QByteArray out(bytes.size() * 4 + 16, '\0');
    // iconv's interface takes a non-const input pointer but only reads through it.
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1))
        return std::nullopt;
    // outLeft is the unused tail: 56 bytes allocated with 50 left over keeps 6.
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}
