#pragma once
/// The two mix groups the settings can mute: effects (engines, horn, doors...) and music.
/// A muted group keeps playing silently, so unmuting brings a loop back where it would be.

namespace ly::Audio {
void setEffectsMuted(bool muted);
void setMusicMuted(bool muted);
bool effectsMuted();
bool musicMuted();
} // namespace ly::Audio
