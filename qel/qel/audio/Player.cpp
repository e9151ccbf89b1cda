/*
 * Implements the back end that plays nothing: each operation prints its line and keeps no state,
 * so calls work in any order and with any handle. Results are fixed, which lets code written
 * against the interface run without an audio library, but nothing it asks reflects what it did
 * before.
 */
#include "qel/audio/Player.h"

#include <cstdio>

namespace qel {

int Player::createContext() {
  std::puts("Stub Player context created");
  return 1;
}

void Player::destroyContext(int) {
  std::puts("Stub Player context destroyed");
}

unsigned int Player::createSource() {
  std::puts("Stub Player source created");
  return 1;
}

void Player::destroySource(unsigned int) {
  std::puts("Stub Player source destroyed");
}

// Each sound gets the same handle, so handles cannot tell sounds apart here; 1 still passes the
// test for a valid handle in Sound's constructor.
unsigned int Player::createSound() {
  std::puts("Stub Player sound created");
  return 1;
}

void Player::destroySound(unsigned int) {
  std::puts("Stub Player sound destroyed");
}

void Player::makeContextCurrent(int) {
  std::puts("Stub Player context made current");
}

bool Player::isSourcePlaying(unsigned int) {
  std::puts("Stub Player asked if source is playing");
  return true;
}

void Player::stopSource(unsigned int) {
  std::puts("Stub Player source stopped");
}

// The samples are neither read nor checked, so a format that OpenALPlayer would refuse passes
// here.
void Player::loadSoundData(unsigned int, int, int, int, int, const void*) {
  std::puts("Stub Player sound data loaded");
}

void Player::playSound(unsigned int, unsigned int, bool, double) {
  std::puts("Stub Player sound played");
}

void Player::setSourceGain(unsigned int, double) {
  std::puts("Stub Player source gain set");
}

void Player::setSourcePitch(unsigned int, double) {
  std::puts("Stub Player source pitch set");
}

void Player::setSourcePan(unsigned int, double) {
  std::puts("Stub Player source pan set");
}

void Player::pauseSource(unsigned int) {
  std::puts("Stub Player source paused");
}

void Player::resumeSource(unsigned int) {
  std::puts("Stub Player source resumed");
}

bool Player::isSourcePaused(unsigned int) {
  std::puts("Stub Player asked if source is paused");
  return false;
}

void Player::queueSound(unsigned int, unsigned int) {
  std::puts("Stub Player sound queued");
}

// The 0 ends a loop that takes finished sounds off the queue until none is left.
unsigned int Player::unqueueSound(unsigned int) {
  std::puts("Stub Player asked for a finished sound");
  return 0;
}

long long Player::sourceFramesPlayed(unsigned int) {
  std::puts("Stub Player asked for frames played");
  return 0;
}

void Player::setMasterGain(double) {
  std::puts("Stub Player master gain set");
}

}  // namespace qel
