/*
 * Keeps one process-wide table from icon names to paint functions. RegisterIcon fills it;
 * PaintIcon looks a name up and passes the painter to the stored function, or draws a plain ring
 * when there is none.
 */
#include "engine/ui/icons.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

struct IconEntry {
    std::string name;
    ui::IconFunction paint;
};

struct IconTable {
    std::vector<IconEntry> entries;
    std::vector<std::string> warned;  // unknown names already reported
};

IconTable& Table() {
    static IconTable table;
    return table;
}

// The result points into the vector, so registering a new name may invalidate it.
const IconEntry* Find(std::string_view name) {
    for (const IconEntry& e : Table().entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// An unknown icon: an empty ring, so a missing name shows without pretending to mean something.
void PaintUnknown(IconPainter& p) {
    p.Circle({0.0f, 0.0f}, 0.45f);
}

}  // namespace

namespace ui {

void RegisterIcon(std::string_view name, IconFunction paint) {
    if (!paint) return;
    IconTable& table = Table();
    for (IconEntry& e : table.entries) {
        if (e.name == name) {
            // Replacing in place keeps names unique and the icon's position in IconNames.
            e.paint = paint;
            return;
        }
    }
    table.entries.push_back({std::string(name), paint});
}

bool HasIcon(std::string_view name) {
    return Find(name) != nullptr;
}

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const IconEntry& e : Table().entries) names.push_back(e.name);
    return names;
}

bool PaintIcon(std::string_view name, IconPainter& painter) {
    // The ink is painter state: it is set before painting so each icon starts in Main, and again
    // afterwards so a Cutout left behind does not leak into later drawing.
    painter.SetInk(IconPainter::Ink::Main);
    if (const IconEntry* e = Find(name)) {
        e->paint(painter);
        painter.SetInk(IconPainter::Ink::Main);
        return true;
    }
    IconTable& table = Table();
    bool seen = false;
    for (const std::string& w : table.warned) seen = seen || w == name;
    if (!seen) {
        table.warned.emplace_back(name);
        Log::Warning("Unknown icon \"" + std::string(name) + "\": drawn as a neutral badge");
    }
    PaintUnknown(painter);
    return false;
}

}  // namespace ui
}  // namespace engine
