// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A calculator's form filled from the library's materials ("选用材料(&M)..."): which
// kinds each form takes, and the chosen materials' figures put into it as a person
// would put them, so that the form behaves exactly as if they had been typed.

#include "core/library/Material.h"

#include <string>
#include <vector>

namespace quarrion {

class Form;

// The kinds whose figures the form takes, and those whose prices cost the mix it produces
// (Form::costedKinds), in the kinds' order (cement first); none for a form without such
// boxes or lists that produces no mix.
std::vector<MaterialKind> materialKindsOf(const Form& form);

// Puts the figures of the chosen materials (one of a kind at most; a material of a kind
// the form does not take is left out) into the form in its tab order, each control as
// a person uses it, with its event: the list item chosen, the box typed and left, the
// radio button clicked; a disabled control is passed over. The cement's measured
// strength fce, where known, clicks "实测水泥强度MPa" and is typed into its box, else its
// grade clicks "水泥强度等级MPa" and is chosen from the grades; then the fly ash and slag
// grades, the sand's type, the stone's type and maximum size, the densities, the
// reducer's water-reduction rate and the moistures, and the materials' prices per tonne,
// where the form has the box or list.
// A figure its list has no item for (a 31.5 mm stone where the sizes are 20, 25 and 40)
// leaves that list as it was. The form remembers the materials (chosenMaterials()): they
// replace the ones chosen before.
void fillFromMaterials(Form& form, const std::vector<Material>& chosen);

// The report's line of the materials, "　　原材料：水泥 NAME（P·O 42.5，实测强度48.2MPa）；
// 粉煤灰 NAME（Ⅱ级）；…", each with the figures that tell it apart (cement type, grade and
// fce; the fly ash and slag grades; the sand's type and fineness modulus; the stone's
// type and maximum size; the reducer's type and water-reduction rate); empty for none.
std::string materialsReportLine(const std::vector<Material>& chosen);

} // namespace quarrion
