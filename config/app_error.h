#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the core: its text is what the operator reads.
// Handlers the operator triggered catch it and show it through the prompter.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};
