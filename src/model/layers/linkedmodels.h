// Run-time numbers for the model documents of this run, so that a gateway's link to a model
// not saved yet (made by Link to New Model) can stand in an undo snapshot as a number and be
// taken back on undo. Numbers are never given twice in a run, and a document that is gone no
// longer answers to its number.
#pragma once

#include <cstdint>

class TModelDocument;

class TLinkedModels {
 public:
  // A document as it is made and as it goes.
  static void Register(TModelDocument* document);
  static void Unregister(TModelDocument* document);
  // The document's number, 0 for one not registered.
  static std::int32_t IdOf(const TModelDocument* document);
  // The registered document with that number, or none.
  static TModelDocument* Find(std::int32_t id);
};
