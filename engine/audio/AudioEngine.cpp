/*
 * Hands out the installed engine, or else a recorder built on first use; the installed pointer is
 * not owned and must outlive its use.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {
namespace {

AudioEngine* installedEngine = nullptr;

RecordingAudioEngine& builtInRecorder() {
  static RecordingAudioEngine recorder;
  return recorder;
}

}  // namespace

AudioEngine& AudioEngine::instance() { return installedEngine ? *installedEngine : builtInRecorder(); }

void AudioEngine::install(AudioEngine* engine) { installedEngine = engine; }

}  // namespace engine
