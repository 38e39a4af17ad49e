/*
 * Works out each frame what the train will meet next and shows it on the guidance board. refresh
 * drops the last results, gathers the level's stops, limit boards and signals once, then searches
 * the track forwards for the next of each and backwards for an overrun stop. The labels are
 * updated even with no train on the rails, which hides the rows. Each search result carries a
 * place number that indexes the matching feature list, so lists and positions must stay in the
 * same order.
 */
#include "game/level/RouteAhead.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/UiRefs.h"
#include "game/level/ParkTriggers.h"
#include "game/level/ParkingSpot.h"
#include "game/level/StationName.h"
#include "game/level/TrainController.h"
#include "game/track/FineTrigger.h"
#include "game/track/Signal.h"
#include "game/track/SpeedZone.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptRouteAheadInstance(RouteAhead::instance);
} // namespace

namespace {

constexpr glm::vec4 kStopRed{1.0f, 0.35f, 0.3f, 1.0f};
constexpr glm::vec4 kClearGreen{0.4f, 1.0f, 0.5f, 1.0f};
constexpr glm::vec4 kLowerAmber{1.0f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool isWrong(const ParkingSpot& spot) {
    return spot.isWrongStation;
}

// The name is read from the spot's parent. With no parent, or no StationName on it, the result is
// empty.
std::string stationOf(const ParkingSpot& spot) {
    const tl::GameObject* station = spot.gameObject().parent();
    const StationName* name = station ? station->getComponent<StationName>() : nullptr;
    return name ? name->Name : "";
}

// Half the length of the spot's front trigger: the spot's far end lies that far past its centre.
float halfLengthOf(const ParkingSpot& spot) {
    // A front trigger 40 long gives 20. Without a front trigger that has a box the answer is 0,
    // and the overrun is then measured from the spot's centre.
    for (const tl::GameObject* child : spot.gameObject().children())
        if (child->getComponent<ParkTriggers>())
            if (const auto* box = child->getComponent<tl::BoxCollider>()) {
                const ParkTriggers* t = child->getComponent<ParkTriggers>();
                if (t->Type == ParkTriggers::ParkType::Front) return box->size.z / 2.0f;
            }
    return 0.0f;
}

void setShown(const tl::Ref<tl::GameObject>& row, bool shown) {
    // Called every frame, so it touches the object only when its state has to change.
    if (tl::GameObject* o = row.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

// Puts the row under the ones above it; returns where the next one goes.
float stack(const tl::Ref<tl::GameObject>& row, float top) {
    tl::GameObject* o = row.get();
    tl::RectTransform* rt = o ? o->getComponent<tl::RectTransform>() : nullptr;
    // A hidden row leaves top unchanged, so the next one moves up into its place. The test is on
    // the row's own flag, so a row still counts while an object above it is hidden.
    if (!rt || !o->activeSelf()) return top;
    // Anchored y grows upwards, so a distance down from the top is negative.
    rt->setAnchoredPosition({rt->anchoredPosition().x, -top});
    return top + rt->sizeDelta().y;
}

} // namespace

RouteAhead::~RouteAhead() {
    // Leaves the pointer alone if another instance has since claimed it.
    if (instance == this) instance = nullptr;
}

void RouteAhead::awake() {
    instance = this;
}

void RouteAhead::update() {
    refresh();
}

std::string RouteAhead::distanceText(float metres) {
    const float m = std::max(0.0f, metres);
    if (m < 100.0f) return str(static_cast<int>(std::lround(m))) + " m";
    // The bound is 995, not 1000, because 996 would round to "1000 m". So 994 gives "990 m" and
    // 995 gives "1.0 km".
    if (m < 995.0f) return str(static_cast<int>(std::lround(m / 10.0f)) * 10) + " m";
    // Counting whole tenths of a kilometre keeps the decimal exact: 1249 m becomes 12 tenths,
    // shown as "1.2 km".
    const int tenths = static_cast<int>(std::lround(m / 100.0f));
    return str(tenths / 10) + "." + str(tenths % 10) + " km";
}

void RouteAhead::refresh() {
    // Cleared before the train is looked up, so without one on the rails no old result stays on
    // the board.
    m_stop.reset();
    m_limit.reset();
    m_signal.reset();
    TrainController* level = TrainController::instance;
    tl::GameObject* trainObject = level ? level->TrainOnTrack.get() : nullptr;
    const tl::RailTrain* train = trainObject ? trainObject->getComponent<tl::RailTrain>() : nullptr;
    if (train && train->isOnRails() && train->piece()) {
        // Another train object, as after a restart, starts with an empty list, so a stop missed
        // earlier can be reported again.
        if (trainObject != m_train) {
            m_train = trainObject;
            m_missed.clear();
        }
        // Waits for the first refresh that finds a train on the rails, and is not repeated after
        // that.
        if (!m_gathered) gatherFeatures();
        findAhead(*train);
        checkMissed(*train);
    }
    showLabels();
}

void RouteAhead::gatherFeatures() {
    m_stops.clear();
    m_lineside.clear();
    std::vector<glm::vec3> stops, lineside;
    // The level's track and features never move: where each lies is worked out once, asleep
    // or awake (game::StretchSleep puts far stretches out).
    for (const auto& o : gameObject().scene().objects()) {
        // Wrong stations are left out, so they are neither announced as the next stop nor reported
        // as missed.
        if (ParkingSpot* spot = o->getComponent<ParkingSpot>(); spot && !isWrong(*spot)) {
            m_stops.emplace_back(spot);
            stops.push_back(o->transform().position());
        }
        if (SpeedZone* zone = o->getComponent<SpeedZone>()) {
            // The feature and its position are added together, because the search returns an index
            // that must suit both lists.
            m_lineside.push_back({zone, nullptr, 0.0f});
            lineside.push_back(o->transform().position());
        }
        if (Signal* signal = o->getComponent<Signal>()) {
            // The stop line is the near edge of the fine trigger that lies across the track.
            const tl::GameObject* line = signal->FineTrigger ? signal->FineTrigger.get() : o.get();
            const auto* box = line->getComponent<tl::BoxCollider>();
            m_lineside.push_back({nullptr, signal, box ? box->size.z / 2.0f : 0.0f});
            lineside.push_back(line->transform().position());
        }
    }
    m_stopTrack.setPlaces(std::move(stops));
    m_linesideTrack.setPlaces(std::move(lineside));
    m_gathered = true;
}

namespace {

// The lists also hold features that were inactive when gathered, so activity is tested at each
// lookup. A null pointer counts as not shown.
bool shown(const tl::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

} // namespace

void RouteAhead::findAhead(const tl::RailTrain& train) {
    const tl::RailPiece& piece = *train.piece();
    const float at = train.distance();
    const int way = train.direction();
    const TrainController* level = TrainController::instance;

    // The next stop at any distance: the walk looks at the stops it passes, not at the rest.
    for (const tl::TrackAhead::Found& f : m_stopTrack.placesAhead(piece, at, way, 1e9f)) {
        ParkingSpot* spot = m_stops[f.place].get();
        if (!shown(spot)) continue;
        // The stop counts as last when reaching it completes the total: with 2 of 3 stations
        // reached, 2 + 1 >= 3.
        m_stop = Stop{stationOf(*spot), f.metres,
                      level && level->StationsReached + 1 >= level->TotalStations, spot};
        break;
    }

    // A lower limit ahead is what the driver must brake for; with none, the next rise.
    const int current = level ? level->curSpeedLimit : 0;
    // With 60 in force, an 80 board at 200 m and a 40 board at 500 m, the 40 is shown although the
    // 80 is nearer. The first board found of each kind is kept.
    std::optional<Limit> lower, higher;
    for (const tl::TrackAhead::Found& f :
         m_linesideTrack.placesAhead(piece, at, way, kLookAhead + kMaxHalfLength)) {
        const Lineside& feature = m_lineside[f.place];
        if (SpeedZone* zone = feature.zone.get(); shown(zone)) {
            // A board repeating the limit in force tells the driver nothing. The distance is
            // tested again because the search reaches kMaxHalfLength further than kLookAhead, for
            // the sake of signals.
            if (zone->Limit == current || f.metres > kLookAhead) continue;
            std::optional<Limit>& kind = zone->Limit < current ? lower : higher;
            if (!kind) kind = Limit{zone->Limit, f.metres, zone->Limit < current};
        } else if (Signal* signal = feature.signal.get(); shown(signal)) {
            // Distances run to the trigger's centre, but the driver stops at its near edge. With a
            // half length of 5, a signal at 803 m is shown as 798 m, while one at 4 m is skipped
            // because the front is already over the line.
            const float toEdge = feature.halfLength;
            if (!m_signal && f.metres >= toEdge && f.metres <= kLookAhead + toEdge)
                m_signal = SignalAhead{signal->isRed(), f.metres - toEdge};
        }
    }
    m_limit = lower ? lower : higher;
}

void RouteAhead::checkMissed(const tl::RailTrain& train) {
    TrainController* level = TrainController::instance;
    // No stop is reported while the controller is in an action or the level is not active.
    if (!level || level->inAction || level->State != Gamestate::Active) return;
    // The negated direction makes the search run backwards from the train.
    for (const tl::TrackAhead::Found& f : m_stopTrack.placesAhead(
             *train.piece(), train.distance(), -train.direction(), kLookBehind)) {
        // With a half length of 20, a centre 45 m behind means 25 m past the far end, which is not
        // yet a miss. At 51 m it is 31 m, over kMissedBy. A spot whose front flag is still up is
        // passed over.
        ParkingSpot* spot = m_stops[f.place].get();
        if (!shown(spot) || spot->FrontActive || m_missed.count(spot) ||
            !isMissed(f.metres - halfLengthOf(*spot)))
            continue;
        // Remembered so that the following frames do not raise the message and panel again for
        // this spot.
        m_missed.insert(spot);
        const std::string name = stationOf(*spot);
        engine().log().info("Missed " + name);
        level->ShowMsg("Missed " + name, true);
        level->ShowRestartPanel("STOP MISSED", "Drive the stop again?");
    }
}

void RouteAhead::showLabels() {
    setShown(StopRow, m_stop.has_value());
    if (m_stop) {
        setText(StopCaption, m_stop->last ? "LAST STOP" : "NEXT STOP");
        setText(StopText, m_stop->name + "  " + distanceText(m_stop->metres));
    }
    setShown(LimitRow, m_limit.has_value());
    if (m_limit) {
        setText(LimitText, str(m_limit->limit) + " in " + distanceText(m_limit->metres));
        if (tl::Text* t = LimitText.get()) t->setColor(m_limit->lower ? kLowerAmber : kWhite);
    }
    setShown(SignalRow, m_signal.has_value());
    if (m_signal) {
        setText(SignalText, std::string(m_signal->red ? "STOP" : "CLEAR") + " in " +
                                distanceText(m_signal->metres));
        if (tl::Text* t = SignalText.get()) t->setColor(m_signal->red ? kStopRed : kClearGreen);
        if (tl::GameObject* arm = SignalArm.get())
            arm->transform().setLocalRotation(
                glm::angleAxis(glm::radians(m_signal->red ? 0.0f : 45.0f), glm::vec3(0, 0, 1)));
    }
    // Comes after the rows are shown or hidden, since stacking skips the hidden ones.
    stackRows();
}

void RouteAhead::stackRows() {
    // With two shown rows 30 tall and the middle one hidden, they sit at -8 and -38, bottom ends
    // at 68 and the board becomes 76 tall.
    float bottom = kBoardPadding;
    for (const tl::Ref<tl::GameObject>* row : {&StopRow, &LimitRow, &SignalRow})
        bottom = stack(*row, bottom);
    if (tl::GameObject* board = Board.get()) {
        // bottom moves beyond the padding once a shown row with some height has been stacked.
        const bool any = bottom > kBoardPadding;
        setShown(Board, any);
        if (tl::RectTransform* rt = board->getComponent<tl::RectTransform>(); rt && any)
            rt->setSizeDelta({rt->sizeDelta().x, bottom + kBoardPadding});
    }
}

} // namespace game
