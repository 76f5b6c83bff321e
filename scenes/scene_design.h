#pragma once

#include <QString>
#include <functional>

class ConfigDocument;
class Prompter;
class QWidget;
class RoamingWindows;
class tpictureGrid;
struct RuntimeModel;

// Scene design mode: entering it empties the live store and marks the grid,
// every switching operation is then recorded as a roaming window, and saving
// writes the recorded windows as a new scene. Each command throws AppError
// where it stops; what it did before stays done.
class SceneDesign
{
public:
    SceneDesign(QString appDir, ConfigDocument &doc, RuntimeModel &model, tpictureGrid &grid,
                RoamingWindows &roaming, Prompter &prompter);

    // After the save dialog closed, saved or not: the scene table and
    // whatever is built from it are read again.
    void setScenesChanged(std::function<void()> callback) { m_scenesChanged = std::move(callback); }

    void N1Click(); // "进入场景设计" / "新增场景设计"
    void N7Click(); // "取消场景设计"
    // "保存场景设计": the save dialog over `parent`, modal.
    void N3Click(QWidget *parent);

private:
    // The grid's picture from the application directory.
    void loadPicture(const QString &fileName);

    QString m_appDir;
    ConfigDocument &m_doc;
    RuntimeModel &m_model;
    tpictureGrid &m_grid;
    RoamingWindows &m_roaming;
    Prompter &m_prompter;
    std::function<void()> m_scenesChanged;
};
