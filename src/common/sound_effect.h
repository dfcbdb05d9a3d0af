// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The little of a sound system that the signals need, as a plain interface. The sound module
// (tarifwacht-sound.so) implements it with libcanberra and is loaded at the first signal: the
// program itself does not link the sound system, whose libraries cost start-up time and memory
// in every run, also in the many that never play a signal.

#include <QUrl>

class SoundEffect {
public:
    enum class Status { Null, Loading, Ready, Error };

    virtual ~SoundEffect() = default;

    // Loading is asynchronous; play() before it is done plays once loaded.
    virtual void setSource(const QUrl& url) = 0;
    virtual QUrl source() const = 0;
    virtual Status status() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The module's one entry point, named kCreateSoundEffectSymbol: a new effect that calls
// `statusChanged(context)` whenever its status changes, or null when the module was built for
// another `interfaceVersion` than the program's.
using CreateSoundEffectFunction = SoundEffect* (*)(int interfaceVersion,
                                                   void (*statusChanged)(void* context),
                                                   void* context);
inline constexpr const char* kCreateSoundEffectSymbol = "tarifwachtCreateSoundEffect";
// Grows whenever SoundEffect or the entry point changes.
inline constexpr int kSoundEffectInterfaceVersion = 1;
