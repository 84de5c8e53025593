/*
 * Holds one process-wide sender pointer; while it is null, a base-class object swallows requests.
 */
#include "Common/RequestResender.h"

namespace {
RequestResender silent;
RequestResender* installed = nullptr;
}  // namespace

RequestResender& RequestResender::current() { return installed ? *installed : silent; }

void RequestResender::install(RequestResender* resender) { installed = resender; }
