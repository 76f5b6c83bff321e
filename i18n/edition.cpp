/*
 * Installs the compiled English translation for as long as an EnglishTranslation lives, and picks
 * a file of the application directory by passing its name through the translator under the
 * EditionFile context, with the shared file as the fallback.
 */
#include "i18n/edition.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace i18n {

EnglishTranslation::EnglishTranslation() : m_translator(std::make_unique<QTranslator>())
{
    m_loaded = m_translator->load(QStringLiteral(":/i18n/quellix_en.qm"))
               && QCoreApplication::installTranslator(m_translator.get());
}

EnglishTranslation::~EnglishTranslation()
{
    // Removes the translator only when the constructor both loaded and installed it.
    if (m_loaded)
        QCoreApplication::removeTranslator(m_translator.get());
}

namespace {

// The files that have an English edition, named here for lupdate.
[[maybe_unused]] const char *const EditionFiles[] = {
    QT_TRANSLATE_NOOP("EditionFile", "help.html"), QT_TRANSLATE_NOOP("EditionFile", "logo.gif"),
    QT_TRANSLATE_NOOP("EditionFile", "start.gif"), QT_TRANSLATE_NOOP("EditionFile", "bk1.gif")};

} // namespace

QString editionFile(const QString &appDir, const QString &name)
{
    const QString own =
        appDir + QCoreApplication::translate("EditionFile", name.toUtf8().constData());
    return QFileInfo::exists(own) ? own : appDir + name;
}

} // namespace i18n
