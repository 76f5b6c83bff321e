#pragma once

#include <QString>

class Prompter;

// Renders the activity viewer on a sample log into `out`.
bool renderActivity(Prompter &prompter, const QString &out);
