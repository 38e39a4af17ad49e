#pragma once
/// The content check's rules that find a level no drive can win, however well driven: an
/// allowance the quickest drive within the limits overruns (the end-of-level sequence
/// included), a red signal nothing clears, a locomotive that starts past a junction, a grade
/// the first train cannot climb.
#include <string>

#include "content/DataFile.h"

namespace content {
struct LevelEntry;
struct RouteDef;
struct TrainDef;
} // namespace content

namespace tools {

/// Seconds from the level's start to the moment "LevelComplete" loads for the quickest drive
/// with `train` that keeps to the limits: the drive at the lower of the limit and the train's
/// top speed (no time to speed up or slow down), the shortest stop at each station with doors
/// (the door button's 2 s and the 1 s before the controls return) and the 5 s of the
/// end-of-level sequence. No real drive is quicker.
double quickestLevelSeconds(const content::RouteDef& route, const content::TrainDef& train);

/// The steepest grade (percent) a train of the garage climbs from a standstill at full throttle.
double steepestClimbableGrade(const content::TrainDef& train);

/// Adds a fault for each rule `route` breaks. `entry` is the level's table entry (null for the
/// tutorial, which has its own allowance); `firstTrain` is train 1, the one every player has.
void checkWinnable(const content::RouteDef& route, const content::LevelEntry* entry,
                   const content::TrainDef& firstTrain, content::DataErrors& errors);

} // namespace tools
