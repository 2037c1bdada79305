// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/Form.h"

#include "core/report/NumberText.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace quarrion {

namespace {

// Remembers the text the box was given for the value `v`, and what the text reads as.
void remember(Box& b, double v) {
    // The text must already be in the box, because it is copied here together with the value and
    // the digit count that gave it. readBox and writeBox compare against this record to skip
    // parsing and formatting.
    b.writtenValue = v;
    b.writtenDigits = b.significantDigits;
    b.writtenText = b.text;
    double reads = 0;
    // A text that is no number, such as the name of a value, leaves this empty, so readBox then
    // parses the text as usual.
    b.writtenReadsAs = parseBox(b.text, reads) ? std::optional<double>(reads) : std::nullopt;
}

} // namespace

const Box* Form::findBox(std::string_view name) const {
    for (const auto& b : boxes_)
        if (b.name == name)
            return &b;
    return nullptr;
}

const ListControl* Form::findList(std::string_view name) const {
    for (const auto& l : lists_)
        if (l.name == name)
            return &l;
    return nullptr;
}

const RadioPair* Form::findRadio(std::string_view name) const {
    for (const auto& r : radios_)
        if (r.name == name)
            return &r;
    return nullptr;
}

Box& Form::box(std::string_view name) {
    // The const_cast is sound because this method is not const, so the box it finds in boxes_ is
    // not const either.
    if (auto* b = findBox(name))
        return const_cast<Box&>(*b);
    throw std::logic_error("no box " + std::string(name));
}

ListControl& Form::list(std::string_view name) {
    if (auto* l = findList(name))
        return const_cast<ListControl&>(*l);
    throw std::logic_error("no list " + std::string(name));
}

RadioPair& Form::radio(std::string_view name) {
    if (auto* r = findRadio(name))
        return const_cast<RadioPair&>(*r);
    throw std::logic_error("no radio pair " + std::string(name));
}

// The written record stays as it was. A typed text that differs from writtenText is thereby parsed
// afresh by the next read and replaced by the next write.
void Form::setText(std::string_view name, std::string text) {
    box(name).text = std::move(text);
}

void Form::leaveBox(std::string_view name) {
    box(name); // must exist
    onLeave(name);
}

void Form::chooseItem(std::string_view name, int index) {
    auto& l = list(name);
    if (index < 0 || index >= static_cast<int>(l.items.size()))
        throw std::out_of_range("list index");
    // The index is stored before the event, so that a handler looking at the list already sees the
    // new choice.
    l.index = index;
    onItemChosen(name, index);
}

void Form::clickRadio(std::string_view name, bool first) {
    radio(name).first = first;
    onRadioClicked(name, first);
}

// The box keeps a pointer to `field`, so the double must live as long as the form uses the box.
// The returned reference stays valid when more boxes are added, since push_back on a deque moves
// no element. Callers can set digits or value names through it afterwards.
Box& Form::addBox(std::string name, double& field, BoxRole role, std::string label) {
    Box b;
    b.name = std::move(name);
    b.label = std::move(label);
    b.field = &field;
    b.role = role;
    b.text = formatBox(field, b.significantDigits);
    remember(b, field);
    // The size before the push is the index the new box is about to get, so this line has to come
    // before the push_back.
    order_.push_back({ControlKind::Box, boxes_.size()});
    boxes_.push_back(std::move(b));
    return boxes_.back();
}

ListControl& Form::addList(std::string name, std::vector<std::string> items, int index, std::string label) {
    ListControl l;
    l.name = std::move(name);
    l.label = std::move(label);
    l.items = std::move(items);
    l.index = index;
    order_.push_back({ControlKind::List, lists_.size()});
    lists_.push_back(std::move(l));
    return lists_.back();
}

Box& Form::addTextBox(std::string name, std::string label) {
    Box b;
    b.name = std::move(name);
    b.label = std::move(label);
    order_.push_back({ControlKind::Box, boxes_.size()});
    boxes_.push_back(std::move(b));
    return boxes_.back();
}

RadioPair& Form::addRadio(std::string name, std::string firstLabel, std::string secondLabel, bool first) {
    RadioPair r;
    r.name = std::move(name);
    r.firstLabel = std::move(firstLabel);
    r.secondLabel = std::move(secondLabel);
    r.first = first;
    order_.push_back({ControlKind::Radio, radios_.size()});
    radios_.push_back(std::move(r));
    return radios_.back();
}

// Leaves `value` untouched when it returns false. Single-precision boxes skip the shortcut,
// because the remembered reading has not been narrowed to float.
bool Form::readBox(const Box& b, double& value) const {
    // A text the form wrote and nobody changed reads as it read then.
    if (!b.singlePrecision && b.writtenReadsAs && b.text == b.writtenText) {
        value = *b.writtenReadsAs;
        return true;
    }
    double parsed = 0;
    if (!parseBox(b.text, parsed))
        return false;
    if (b.singlePrecision) {
        // Checked before the cast, since converting a double beyond the float range is undefined
        // behaviour.
        if (std::fabs(parsed) > FLT_MAX)
            return false;
        // Typed 0.1 becomes about 0.100000001490116, the nearest float widened back to double.
        parsed = static_cast<double>(static_cast<float>(parsed));
    }
    value = parsed;
    return true;
}

// Works in two passes: all the texts are parsed into a buffer first, and the fields are assigned
// only once every one has been read. A bad number in the last box therefore leaves the first field
// alone too.
bool Form::readForm() {
    std::vector<double> values(boxes_.size());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i].holdsText())
            continue;
        if (boxes_[i].role == BoxRole::Result) {
            // The result's own value goes into its slot, so the second pass assigns it back
            // unchanged.
            values[i] = *boxes_[i].field;
            continue;
        }
        if (!readBox(boxes_[i], values[i])) {
            frameworkMessage(kNotANumberMessage, boxes_[i].name);
            return false;
        }
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (!boxes_[i].holdsText())
            *boxes_[i].field = values[i];
    return true;
}

// Assigns while it reads, unlike readForm. With three input boxes and a bad second one, the first
// field is new and the other two are old.
bool Form::readFormPartly() {
    for (const auto& b : boxes_) {
        if (b.role == BoxRole::Result || b.holdsText())
            continue;
        double value = 0;
        if (!readBox(b, value)) {
            frameworkMessage(kNotANumberMessage, b.name);
            return false;
        }
        *b.field = value;
    }
    return true;
}

std::string Form::textOf(const Box& b) {
    const double v = b.singlePrecision ? static_cast<double>(static_cast<float>(*b.field)) : *b.field;
    // The value picks a name only when it equals an index exactly. With the names "", "A" and "B",
    // 2 shows "B", while 1.5 or 3 shows nothing.
    if (!b.valueNames.empty()) {
        for (std::size_t i = 0; i < b.valueNames.size(); ++i)
            if (v == static_cast<double>(i))
                return b.valueNames[i];
        return {};
    }
    return formatBox(v, b.significantDigits);
}

namespace {

// Writes the box's field into its text; a value written before whose text the box still
// shows is left as it is (the text is the same, formatted or not).
template <typename TextOf> void writeBox(Box& b, TextOf textOf) {
    const double v = *b.field;
    // The bits are compared because == would treat 0 and -0 as the same, though they can print
    // differently, and would never match a NaN with itself. If 5 was written as "5" and the user
    // typed "5.0", the value matches but the text does not, so the box is written again as "5".
    if (b.writtenValue && std::bit_cast<std::uint64_t>(*b.writtenValue) == std::bit_cast<std::uint64_t>(v) &&
        b.writtenDigits == b.significantDigits && b.valueNames.empty() && !b.singlePrecision &&
        b.text == b.writtenText)
        return;
    b.text = textOf(b);
    remember(b, v);
}

} // namespace

void Form::writeForm() {
    for (auto& b : boxes_)
        if (!b.holdsText())
            writeBox(b, textOf);
}

// The skipped result boxes keep their old text and their old record, so a later writeForm still
// notices a changed value and writes it.
void Form::writeAllButResults() {
    for (auto& b : boxes_)
        if (!b.holdsText() && b.role != BoxRole::Result)
            writeBox(b, textOf);
}

void Form::writeResults() {
    for (auto& b : boxes_)
        if (!b.holdsText() && b.role == BoxRole::Result)
            writeBox(b, textOf);
}

void Form::inform(std::string text) {
    prompter_.show(Message{Message::Kind::Information, std::move(text), {}});
}

void Form::frameworkMessage(std::string text, std::string focusBox) {
    prompter_.show(Message{Message::Kind::Framework, std::move(text), std::move(focusBox)});
}

// A box of free text takes a slot as well, so that index i here is index i in boxes_. Its 0 also
// passes the finite check in ReportCalculator::runStep.
std::vector<double> Form::fieldValues() const {
    std::vector<double> out;
    out.reserve(boxes_.size());
    for (const auto& b : boxes_)
        out.push_back(b.holdsText() ? 0 : *b.field);
    return out;
}

// Puts back the fields only and leaves the boxes' texts as they are. After a refused step the user
// still sees what was typed.
void Form::restoreFieldValues(const std::vector<double>& values) {
    for (std::size_t i = 0; i < boxes_.size() && i < values.size(); ++i)
        if (!boxes_[i].holdsText())
            *boxes_[i].field = values[i];
}

} // namespace quarrion
