#pragma once
/// What lies ahead of the player's train, measured along the track from the locomotive's front
/// the way the train will go (curves at their length, junctions on their set branch): the next
/// station stop and its distance, the next lower speed limit (or, with none, the next higher
/// one) and the next signal within kLookAhead metres. It shows them on the display's guidance
/// labels and tells the player of a missed stop: "Missed <station>" and the save-point panel
/// (`SavePannel`), once per stop.
///
/// On "GameManager" beside the level controller. It decides nothing of the rules: a missed
/// stop loses nothing by itself.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/rail/TrackAhead.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class RailTrain;
class Text;
} // namespace tl

namespace game {

class ParkingSpot;
class Signal;
class SpeedZone;

class RouteAhead : public tl::Behaviour<RouteAhead> {
  public:
    static inline RouteAhead* instance = nullptr;

    /// Metres ahead in which limits and signals are shown.
    static constexpr float kLookAhead = 800.0f;
    /// Metres the locomotive's front may run past a spot's far end before the stop is missed.
    static constexpr float kMissedBy = 30.0f;
    /// How far back a passed spot is still looked for.
    static constexpr float kLookBehind = 150.0f;
    /// Canvas units between the board's edges and its rows.
    static constexpr float kBoardPadding = 8.0f;

    struct Stop {
        std::string name;
        float metres = 0.0f; ///< to the spot's centre, where the front stops
        bool last = false;   ///< the level's last stop
        tl::Ref<ParkingSpot> spot;
    };
    struct Limit {
        int limit = 0;
        float metres = 0.0f;
        bool lower = false; ///< below the limit in force
    };
    struct SignalAhead {
        bool red = false;
        float metres = 0.0f; ///< to the signal's stop line
    };

    // Labels and rows of the display (scene); each is optional. The shown rows stack from the
    // board's top and the board fits them; with none shown the board hides.
    tl::Ref<tl::GameObject> Board;
    tl::Ref<tl::GameObject> StopRow, LimitRow, SignalRow;
    tl::Ref<tl::Text> StopCaption, StopText, LimitText, SignalText;
    /// The signal symbol's arm: level for stop, raised for clear (shape, not only colour).
    tl::Ref<tl::GameObject> SignalArm;

    RouteAhead() = default;
    RouteAhead(const RouteAhead&) = default;
    ~RouteAhead() override;

    void awake() override;
    void update() override;

    /// Looks again now (also done every frame).
    void refresh();
    /// Stacks the shown rows from the board's top and fits the board to them; with none shown
    /// the board hides (also done every frame).
    void stackRows();
    const std::optional<Stop>& nextStop() const { return m_stop; }
    const std::optional<Limit>& nextLimit() const { return m_limit; }
    const std::optional<SignalAhead>& nextSignal() const { return m_signal; }

    /// The missed-stop rule: the front has run `metresPastFarEnd` beyond the spot's far end.
    static bool isMissed(float metresPastFarEnd) { return metresPastFarEnd > kMissedBy; }
    /// Metres (below 1 km) or kilometres with one decimal: "8 m", "420 m", "1.2 km".
    static std::string distanceText(float metres);

  private:
    /// A limit board or a signal of the level.
    struct Lineside {
        tl::Ref<SpeedZone> zone;
        tl::Ref<Signal> signal;
        float halfLength = 0.0f; ///< a signal's stop line lies this far before its place
    };
    /// The most a signal's stop line lies before its place.
    static constexpr float kMaxHalfLength = 20.0f;

    void gatherFeatures();
    void findAhead(const tl::RailTrain& train);
    void checkMissed(const tl::RailTrain& train);
    void showLabels();

    // The level's stops, and its limit boards and signals, each with the track indexed by
    // their places (in the same order).
    std::vector<tl::Ref<ParkingSpot>> m_stops;
    std::vector<Lineside> m_lineside;
    tl::TrackAhead m_stopTrack, m_linesideTrack;
    bool m_gathered = false;
    std::optional<Stop> m_stop;
    std::optional<Limit> m_limit;
    std::optional<SignalAhead> m_signal;
    std::set<const ParkingSpot*> m_missed; // reported for the train on the rails now
    const void* m_train = nullptr;
};

} // namespace game
