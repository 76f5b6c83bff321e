#pragma once

#include <QString>
#include <functional>

class CommandSenders;
class ConfigDocument;
struct Tmonitor;

// What the scheduled recall needs from the scene subsystem.
struct SceneReplay
{
    // Frees the roaming-window panels on the first wall group's grid.
    std::function<void()> freePanels;
    // Replays the live store: places its windows and starts the sender.
    std::function<void(const QString &section, const QString &key)> runautofa;
};

// Puts the scene `key` ("方案001") on the first wall group: queues the
// whole-wall unit frame (sent first, by the replay's sender), replaces the
// live store /info/漫游/M01 with the scene's windows, saves, and replays.
//
// The scene is read and checked before anything changes: a scene that no
// longer exists, or a window of it that lacks one of its values, throws
// AppError and leaves the store, the queue and the grid as they were.
void scheduledRecall(const QString &key, ConfigDocument &doc, const Tmonitor &wall,
                     CommandSenders &senders, const SceneReplay &replay);
