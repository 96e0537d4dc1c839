#include "console/line_editor.h"

LineEditor::Pressed LineEditor::press(Console& console, std::uint8_t key) {
    if (key == keyCode::enter) return Pressed::ended;
    // Delete also takes back a character, from a back-end that passes it on as it is.
    if (key == keyCode::backspace || key == keyCode::del || key == keyCode::escape) {
        // Blank the taken-back cells and put the cursor behind what remains.
        const std::size_t keep = key == keyCode::escape || typed_.empty() ? 0 : typed_.size() - 1;
        const int keptEnd = startColumn_ + static_cast<int>(keep);
        console.moveTo(startRow_, keptEnd);
        console.writeText(std::string(typed_.size() - keep, ' '));
        typed_.resize(keep);
        console.moveTo(startRow_, keptEnd);
        return Pressed::edited;
    }
    if (isControlCode(key)) return Pressed::edited;
    if (console.wrapPending()) return Pressed::refused;
    typed_.push_back(static_cast<char>(key));
    console.writeText(std::string_view(&typed_.back(), 1));
    return Pressed::edited;
}
