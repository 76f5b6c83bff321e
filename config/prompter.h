#pragma once

#include <QCoreApplication>
#include <QString>

// Message boxes and OK/Cancel questions, passed in to whatever needs them so
// that tests can answer and read the exact texts and captions.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Prompter() = default;
    // A plain box with an OK button.
    virtual void message(const QString &text, const QString &caption, Icon icon) = 0;
    // OK/Cancel with Cancel the default; true only for OK.
    virtual bool confirm(const QString &text, const QString &caption) = 0;

    // The error box of the switching and sending code.
    void error(const QString &text,
               const QString &caption = QCoreApplication::translate("Prompter", "幕墙控制系统"))
    {
        message(text, caption, Icon::Error);
    }
    void information(const QString &text, const QString &caption = QString())
    {
        message(text, caption, Icon::Information);
    }
};
