#pragma once
// Whether a hall feature is open to the signed-in player, by the feature
// opening table (CFGOpen): a feature of kind 1 opens at a military rank
// level, one of kind 2 at a growth level; other kinds, and features the table
// does not list, never open here.
bool isOpenByOpenCSV(int featureId);
