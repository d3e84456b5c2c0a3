// The help dialogs' key list and meaning list side by side: a row is one key
// line, and a row chosen in one list is chosen in the other.
#pragma once
#include "platform/ui/dialog.h"
#include "shell/help_text.h"

namespace shell {

struct KeyLists {
    int keys, meanings;  // the two list boxes' control IDs
};

void ResetKeyLists(platform::Dialog& d, KeyLists lists);
void AddKeyRow(platform::Dialog& d, KeyLists lists, const HelpLine& line);
void SelectKeyRow(platform::Dialog& d, KeyLists lists, int row);
// A command of one of the two lists: the other follows its choice. False
// for any other control.
bool FollowKeyLists(platform::Dialog& d, KeyLists lists, int id);

}  // namespace shell
