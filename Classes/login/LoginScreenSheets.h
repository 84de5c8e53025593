#pragma once
// The login screens' shared sprite sheets: "panel/loginUI0.plist", 1, 2 ...
// added to the frame cache until the first one that is missing.
void addLoginScreenSheets();
