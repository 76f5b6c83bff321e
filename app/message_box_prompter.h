#pragma once

#include "config/prompter.h"

class QWidget;

// The prompter of the running console: modal message boxes.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void message(const QString &text, const QString &caption, Icon icon) override;
    bool confirm(const QString &text, const QString &caption) override;

private:
    QWidget *m_parent;
};
