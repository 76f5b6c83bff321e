#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace i18n {

// The English translation of every text, installed for as long as this
// object lives. Without it the console shows its Chinese source texts.
class EnglishTranslation
{
public:
    EnglishTranslation();
    ~EnglishTranslation();
    EnglishTranslation(const EnglishTranslation &) = delete;
    EnglishTranslation &operator=(const EnglishTranslation &) = delete;

    // False when the compiled translation could not be loaded.
    bool isLoaded() const { return m_loaded; }

private:
    std::unique_ptr<QTranslator> m_translator;
    bool m_loaded = false;
};

// A file of the application directory in the edition's language: the
// English edition's own picture or manual ("start_en.gif" for "start.gif")
// where it exists, else the file every edition shares.
QString editionFile(const QString &appDir, const QString &name);

} // namespace i18n
