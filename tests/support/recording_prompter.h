#pragma once

#include "config/prompter.h"

#include <QList>
#include <functional>
#include <utility>

// Records every message and answers questions from a script (OK by default).
class RecordingPrompter : public Prompter
{
public:
    struct Entry
    {
        QString text;
        QString caption;
        Icon icon;
        bool question;
    };

    void message(const QString &text, const QString &caption, Icon icon) override
    {
        entries.append({text, caption, icon, false});
        runWhileShown();
    }
    bool confirm(const QString &text, const QString &caption) override
    {
        entries.append({text, caption, Icon::Question, true});
        runWhileShown();
        return answers.isEmpty() ? true : answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Entry &e : entries)
            out << e.text;
        return out;
    }
    void clear() { entries.clear(); }

    QList<Entry> entries;
    QList<bool> answers; // consumed by confirm(), front first
    // Runs once, at the next box, as timers would while a real box waits
    // for the operator.
    std::function<void()> whileShown;

private:
    void runWhileShown()
    {
        if (auto run = std::exchange(whileShown, nullptr))
            run();
    }
};
