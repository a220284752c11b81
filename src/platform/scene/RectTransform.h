// RectTransform: where a node sits and how big it is, in canvas units
// (1080 x 1920 reference canvas, x right, y up, origin at the lower-left).
//
// A node's rectangle is placed inside its parent's rectangle by anchors
// (fractions of the parent rect, 0..1) and a pivot (fraction of its own rect):
//   size           = (anchorMax - anchorMin) * parentSize + sizeDelta
//   localPosition  = anchor reference point + anchoredPosition
// where the reference point lies between the anchors at the pivot fraction.
// Then the node is turned by localRotation (z degrees, counter-clockwise) and
// scaled by localScale about its pivot. A root's parent is the canvas itself.
// World matrices are cached and recomputed only when something above changed.
//
//   auto& rt = node->Transform();
//   rt.SetAnchorMin({0, 0}); rt.SetAnchorMax({1, 1});     // stretch over the parent
//   rt.SetSizeDelta({-40, -40});                          // 20 units of margin each side
//   platform::Vec2 corners[4];
//   rt.GetWorldCorners(corners);                          // lower-left, lower-right, upper-right, upper-left
//   platform::Vec2 local = rt.InverseTransformPoint(worldTap);
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Node;

// The reference canvas every root is laid out in.
inline constexpr Vec2 kCanvasSize{1080, 1920};

class RectTransform {
 public:
  explicit RectTransform(Node* node) : node_(node) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  Node* GetNode() const { return node_; }

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec3 LocalScale() const { return localScale_; }
  float LocalRotation() const { return localRotation_; }
  Vec3 LocalPosition() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // Changing the pivot keeps the anchored position (the rect moves around the pivot).
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetLocalScale(Vec3 v);
  void SetLocalRotation(float degrees);
  void SetLocalPosition(Vec3 v);
  // Sets sizeDelta so that the rect gets this size under the current anchors.
  void SetSize(Vec2 size);
  // Local position 0, scale 1, rotation 0.
  void ResetLocal();

  // The node's rectangle in its own space: the pivot is at (0, 0).
  Rect GetRect() const;
  // World corners in the order lower-left, lower-right, upper-right, upper-left.
  void GetWorldCorners(Vec2 (&corners)[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec2 world) const;

  // World position of the pivot; z is the sum of the local z values.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  // World rotation in z degrees.
  float Rotation() const;
  // World scale, ignoring rotation's shear.
  Vec3 LossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  const Affine2& LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

  // Marks this transform and everything below it for recomputation.
  void MarkDirty();

 private:
  void EnsureClean() const;
  // Reference point of the anchors in the parent's space, given the parent rect.
  Vec2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRect() const;

  Node* node_;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float localZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;

  mutable bool dirty_ = true;
  mutable Rect rect_{};
  mutable Affine2 world_{};
  mutable float worldRotation_ = 0;
  mutable float worldZ_ = 0;
  mutable Vec3 lossyScale_{1, 1, 1};
};

}  // namespace platform
