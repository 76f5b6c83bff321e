#pragma once

#include <QString>
#include <functional>

class CommandSenders;
class ConfigDocument;
class RoamingWindows;
struct RuntimeModel;

// Puts a saved scene back on the wall: its windows replace the live store,
// their placements are queued in the store's order and the queue is sent.
//
// A scene is recalled whole or not at all: the scene and every window record
// are read before anything changes, so a broken record stops the recall
// with nothing replaced and nothing of the scene queued. Commands a caller
// queued before (the scheduler's unit frame) are sent in either case, so
// nothing waits in the queue for an unrelated later send.
class SceneRecall
{
public:
    SceneRecall(ConfigDocument &doc, RuntimeModel &model, RoamingWindows &roaming,
                CommandSenders &senders);

    // The scene of that element name under /info/预设方案 ("方案005").
    // Throws AppError, whose text the operator reads, when the scene does
    // not exist or one of its windows is broken; nothing has changed then.
    // `prelude` runs once the scene has been read and checked, before the
    // store is replaced: what it queues goes out before the scene.
    void recall(const QString &sceneName, const std::function<void()> &prelude = {});
    // An entry of the scene list dropped on the grid ("005_大厅").
    void dropFromList(const QString &itemText);

    // Replays the live store for the scene `key` of /info/`section`: a panel
    // for every movable window, every window's placement queued, then the
    // queue sent (Timer1). A missing scene does nothing.
    void runautofa(const QString &section, const QString &key);

private:
    ConfigDocument &m_doc;
    RuntimeModel &m_model;
    RoamingWindows &m_roaming;
    CommandSenders &m_senders;
};
