/*
 * Applies each change to both list boxes, so that equal row numbers keep belonging to the same key
 * line.
 */
#include "shell/key_lists.h"

namespace shell {

void ResetKeyLists(platform::Dialog& d, KeyLists lists) {
    d.ListReset(lists.keys);
    d.ListReset(lists.meanings);
}

void AddKeyRow(platform::Dialog& d, KeyLists lists, const HelpLine& line) {
    d.ListAdd(lists.keys, line.key);
    d.ListAdd(lists.meanings, line.meaning);
}

void SelectKeyRow(platform::Dialog& d, KeyLists lists, int row) {
    d.ListSelect(lists.keys, row);
    d.ListSelect(lists.meanings, row);
}

// Copies the selected row from the list that sent the command to the other one; true tells the
// caller the command is dealt with.
bool FollowKeyLists(platform::Dialog& d, KeyLists lists, int id) {
    if (id != lists.keys && id != lists.meanings) return false;
    d.ListSelect(id == lists.keys ? lists.meanings : lists.keys, d.ListSelection(id));
    return true;
}

}  // namespace shell
