// Where the next brainstormed or thought hexagon goes. The model places them one after
// another along rows from the view's top left, starting afresh with every Brainstorm session
// and every thought window; a new session would then put its first hexagons exactly on top of
// those of the last. Places that already hold one of those hexagons are passed over, along the
// same rows, so that nothing made earlier is hidden.
#pragma once

class TModelDocument;

class TIdeaPlacement {
 public:
  // Moves the placement point past the places already taken in this model.
  static void SkipTaken(const TModelDocument& document);
  // At most this many places are passed over, however full the rows are.
  static constexpr int kMaxSkips = 10'000;
};
