#pragma once
/// The generators behind the sound bank: each returns the mono samples of one clip at
/// synth::kRate, before peak normalising. Loops come out exactly one loop long and seamless.
#include <vector>

namespace content::synth {

std::vector<float> engineIdleLoop();
std::vector<float> engineMovingLoop();
std::vector<float> engineMovingInRainLoop();

std::vector<float> horn();
std::vector<float> brakeSqueal();
std::vector<float> crash();
std::vector<float> buttonClick();
std::vector<float> doorOpen();
std::vector<float> doorClose();
std::vector<float> crossingBell();
std::vector<float> airBrakeRelease();

std::vector<float> stopBeep();
std::vector<float> stopTone();
std::vector<float> wheelClatter();
std::vector<float> windLoop();

std::vector<float> menuMusic();
std::vector<float> garageMusic();
std::vector<float> levelCompleteJingle();
std::vector<float> levelFailJingle();

} // namespace content::synth
