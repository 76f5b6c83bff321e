#include "i18n/edition.h"

#include <QCoreApplication>
#include <QTranslator>

namespace i18n {

EnglishTranslation::EnglishTranslation() : m_translator(std::make_unique<QTranslator>())
{
    m_loaded = m_translator->load(QStringLiteral(":/i18n/quellix_en.qm"))
               && QCoreApplication::installTranslator(m_translator.get());
}

EnglishTranslation::~EnglishTranslation()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(m_translator.get());
}

} // namespace i18n
