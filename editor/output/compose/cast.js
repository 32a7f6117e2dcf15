// Section 4: the cast with their calls, as section parts (section-parts.js).
import { sectionEnabled } from '../../model/accessors.js';
import { inferCastCalltime } from '../../model/rules/calltimes.js';
import { sectionHead } from './blocks.js';
import { peopleTable } from './people.js';

export function composeCast(data) {
  if (!sectionEnabled('cast', data)) return '';
  return [
    sectionHead('CAST'),
    peopleTable({
      cls: 'pdf-cast',
      firstHeader: 'CAST',
      rows: data.cast ?? [],
      days: data.days ?? [],
      inferCall: (_row, day) => inferCastCalltime(day),
      emptyText: 'No cast added yet',
    }),
  ];
}
