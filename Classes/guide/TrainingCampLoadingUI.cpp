#include "guide/TrainingCampLoadingUI.h"

TrainingCampLoadingUI* TrainingCampLoadingUI::showUI() { return engine::createAutoreleased<TrainingCampLoadingUI>(); }
