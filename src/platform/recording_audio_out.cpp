// The recording sound output.
#include "platform/recording_audio_out.h"

#include <algorithm>

using Kind = AudioRequest::Kind;

// Plays nothing: each call appends one request to a log, and calls that change a channel also
// update the public state fields. Tests can therefore check either the order of requests or the
// resulting state. Request fields that a kind does not use hold fillers, so the 0 volume logged
// with PlayMusic says nothing about loudness.
void RecordingAudioOut::playEffect(const std::string& clip, float volume) {
    requests_.push_back({Kind::PlayEffect, clip, volume, false});
}
void RecordingAudioOut::stopEffects() {
    requests_.push_back({Kind::StopEffects, {}, 0.0f, false});
}
void RecordingAudioOut::pauseEffects() {
    effectsPaused = true;
    requests_.push_back({Kind::PauseEffects, {}, 0.0f, false});
}
void RecordingAudioOut::resumeEffects() {
    effectsPaused = false;
    requests_.push_back({Kind::ResumeEffects, {}, 0.0f, false});
}
void RecordingAudioOut::setEffectsVolume(float volume) {
    effectsVolume = volume;
    requests_.push_back({Kind::EffectsVolume, {}, volume, false});
}
void RecordingAudioOut::playMusic(const std::string& clip, bool loop) {
    musicClip = clip;
    musicPlaying = true;
    musicLooping = loop;
    requests_.push_back({Kind::PlayMusic, clip, 0.0f, loop});
}
void RecordingAudioOut::stopMusic() {
    // Forgetting the clip is what keeps a later resumeMusic from reporting music as playing.
    musicClip.clear();
    musicPlaying = false;
    requests_.push_back({Kind::StopMusic, {}, 0.0f, false});
}
void RecordingAudioOut::pauseMusic() {
    // The clip is kept here, unlike in stopMusic, so the music can be resumed.
    musicPlaying = false;
    requests_.push_back({Kind::PauseMusic, {}, 0.0f, false});
}
void RecordingAudioOut::resumeMusic() {
    // Play, pause, resume ends as playing; play, stop, resume stays silent, though the request is
    // still logged.
    musicPlaying = !musicClip.empty();
    requests_.push_back({Kind::ResumeMusic, {}, 0.0f, false});
}
void RecordingAudioOut::setMusicVolume(float volume) {
    musicVolume = volume;
    requests_.push_back({Kind::MusicVolume, {}, volume, false});
}

std::vector<std::string> RecordingAudioOut::effects() const {
    std::vector<std::string> out;
    for (const auto& r : requests_) {
        if (r.kind == Kind::PlayEffect) out.push_back(r.clip);
    }
    return out;
}

int RecordingAudioOut::effectCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const AudioRequest& r) {
        return r.kind == Kind::PlayEffect && r.clip == clip;
    }));
}
