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

} // namespace i18n
