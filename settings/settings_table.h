#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>

class QPushButton;

// The editable table of the settings dialogs: one editor per column (text,
// drop-down list, typed drop-down, check box, a button in every row, or
// none), editors opening as a cell becomes current, Tab moving between
// cells. A committed edit that changed a cell's text is reported by
// edited(); cells filled by the program report nothing.
class SettingsTable : public QTableWidget
{
    Q_OBJECT
public:
    enum class Editor { ReadOnly, Text, List, TypedList, Check, Button };
    struct Column
    {
        Column(QString caption, Editor editor = Editor::ReadOnly, int width = 80,
               bool hidden = false, QStringList choices = {})
            : caption(std::move(caption)), editor(editor), width(width), hidden(hidden),
              choices(std::move(choices))
        {
        }
        QString caption;
        Editor editor;
        int width;
        bool hidden;
        QStringList choices; // List and TypedList
    };

    explicit SettingsTable(const QList<Column> &columns, QWidget *parent = nullptr);

    // "1" … last, the choices of a numbered drop-down.
    static QStringList numberTexts(int last);

    const Column &column(int index) const { return m_columns.at(index); }
    void setChoices(int column, const QStringList &choices);

    // Appends a row: texts of the text columns (check and button columns
    // take "" in their place), the check box's state.
    int addRow(const QStringList &texts, bool checked = false);
    void clearRows();
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text); // reports nothing
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);                 // reports nothing
    QPushButton *rowButton(int row, int column) const;
    // The row of the current cell, -1 when there is none.
    int focusedRow() const;

    // Writes back and closes an editor that is still open.
    void commitOpenEditor();
    // The open editor, or nullptr.
    QWidget *openEditor() const { return m_editor; }

signals:
    void edited(int row, int column);
    void toggled(int row, bool checked);
    void buttonClicked(int row, int column);

private:
    friend class SettingsDelegate;
    void editorCreated(QWidget *editor) { m_editor = editor; }
    void commitText(int row, int column, const QString &text);
    int checkColumn() const;

    QList<Column> m_columns;
    QPointer<QWidget> m_editor;
    bool m_filling = false;
};
